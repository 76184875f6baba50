/*
 * Relays the events of a list's items to one controller, wrapping an item's transform in an Item
 * that reads its index, name and position from the scene when asked. Create copies the template,
 * shows it and calls Begin; until a controller is set, events are dropped.
 */
#include "game/editor/category_picker.h"

#include <cassert>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace CreatureEditor {

// Follows the order of the siblings, so it changes if the items are reordered.
int CategoryPicker::Item::Id() const { return transform->GetSiblingIndex(); }

const std::string& CategoryPicker::Item::Name() const { return transform->sceneObject().name; }

engine::Vector2 CategoryPicker::Item::Position() const {
    const engine::Vector3 p = transform->position();
    return {p.x, p.y};
}

CategoryPicker& CategoryPicker::Create(const engine::SceneObject& pickerTemplate, engine::Transform& parent,
                                       IController& controller) {
    engine::SceneObject& copy = engine::Instantiate(pickerTemplate, &parent, false);
    // A copy of an inactive template starts inactive too.
    copy.SetActive(true);
    auto* picker = copy.GetComponent<CategoryPicker>();
    assert(picker && "a category picker's template carries a CategoryPicker");
    picker->Begin(controller);
    return *picker;
}

void CategoryPicker::Begin(IController& newController) { controller = newController; }

void CategoryPicker::PickCategory(int id) {
    if (controller) controller->OnPickCategory(*this, id);
}

void CategoryPicker::PickItem(engine::Transform& item) {
    if (controller) controller->OnPickItem(*this, Item{&item});
}

void CategoryPicker::OnPointerOverItem(engine::Transform& item) {
    if (controller) controller->OnPointerOverItem(*this, Item{&item});
}

}  // namespace CreatureEditor
