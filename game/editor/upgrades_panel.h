#pragma once
// UpgradesPanel: the list of the stage's upgrades in the creature-building window. Pressing an
// item starts dragging a new object of that upgrade: the press that began over the list then
// drives the drag.

#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/editor/category_picker.h"
#include "game/editor/window.h"

namespace CreatureEditor {

class UpgradesPanel : public Window, public CategoryPicker::IController {
    ENGINE_COMPONENT(UpgradesPanel)
    // Keeps the controller and becomes the list's controller.
    void Begin(Controller& controller);

    // --- the list ---
    void OnPickCategory(CategoryPicker&, int) override {}
    void OnPickItem(CategoryPicker&, const CategoryPicker::Item&) override {}
    // The pointer is pressed on an item: the item's name is the upgrade id.
    void OnPointerOverItem(CategoryPicker& picker, const CategoryPicker::Item& item) override;
    void OnPointerOverItem(const std::string& upgradeId);

    engine::Ref<Controller> controller;
    // The list of the stage's upgrades, one item per upgrade named by its id.
    engine::Ref<CategoryPicker> categoryPicker;
};

}  // namespace CreatureEditor
