#pragma once
// UpgradesPanel: the list of the stage's upgrades in the creature-building window. Pressing an
// item starts dragging a new object of that upgrade: the press that began over the list then
// drives the drag.

#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/editor/window.h"

namespace CreatureEditor {

class UpgradesPanel : public Window {
    ENGINE_COMPONENT(UpgradesPanel)
    void Begin(Controller& controller);
    // The pointer is pressed on the item named by the upgrade id.
    void OnPointerOverItem(const std::string& upgradeId);

    engine::Ref<Controller> controller;
    // Where the list's items are.
    engine::Ref<engine::Transform> container;
};

}  // namespace CreatureEditor
