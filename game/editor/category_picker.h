#pragma once
// CreatureEditor::CategoryPicker: a list of items (textures, upgrades) whose buttons report to a
// controller: picking a category, picking an item and the pointer coming over an item. The list
// is made from a template; its items are the children its template lays out, and each item's
// buttons call the picker with the item's own transform.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {
class SceneObject;
class Transform;
}

namespace CreatureEditor {

class CategoryPicker : public engine::Behaviour {
    ENGINE_COMPONENT(CategoryPicker)

    // One item of the list.
    struct Item {
        engine::Transform* transform = nullptr;
        // The item's index among its siblings.
        int Id() const;
        // The item's object's name.
        const std::string& Name() const;
        // x and y of its position.
        engine::Vector2 Position() const;
    };

    // What the list reports to.
    class IController {
    public:
        virtual ~IController() = default;
        virtual void OnPickCategory(CategoryPicker& picker, int id) = 0;
        virtual void OnPickItem(CategoryPicker& picker, const Item& item) = 0;
        virtual void OnPointerOverItem(CategoryPicker& picker, const Item& item) = 0;
    };

    // A copy of the template under the parent, begun with the controller.
    static CategoryPicker& Create(const engine::SceneObject& pickerTemplate, engine::Transform& parent,
                                  IController& controller);
    void Begin(IController& newController);

    // --- the items' events ---
    void PickCategory(int id);
    void PickItem(engine::Transform& item);
    void OnPointerOverItem(engine::Transform& item);

public:
    engine::Ref<IController> controller;
};

}  // namespace CreatureEditor
