/*
 * Turns pointer events into calls on a stack of control actions. The Begin methods push actions,
 * and Update polls the mouse, whose events come back through the On methods and are offered to the
 * stack by Trigger. The actions work on the same Controller that owns this object, so the stack is
 * emptied while that controller still exists.
 */
#include "game/editor/control.h"

#include "game/editor/building_body.h"
#include "game/editor/camera_controller.h"
#include "game/editor/changing_upgrade.h"
#include "game/editor/controller.h"
#include "game/editor/controlling_camera.h"
#include "game/editor/picking_upgrades.h"
#include "game/input/control_action.h"
#include "game/input/mouse_controller.h"

namespace CreatureEditor {

Control::Control(Controller& controller_) : controller(controller_), mouseController(std::make_unique<MouseController>(this)) {}

Control::~Control() {
    // Each action leaves the stack through its OnEnd, which removes its previews and probes.
    while (controlActionsController.length() > 0) controlActionsController.EndLastOne();
}

void Control::Begin() {
    // Without a camera controller nothing is pushed, and the phase's action becomes the bottom of
    // the stack.
    if (controller.cameraController)
        controlActionsController.Begin(std::make_shared<ControllingCamera>(*controller.cameraController));
}

void Control::BeginBuildingBody() { controlActionsController.Begin(std::make_shared<BuildingBody>(controller)); }


void Control::BeginPickingUpgrades() { controlActionsController.Begin(std::make_shared<PickingUpgrades>(*this)); }

void Control::BeginChangingUpgrade(const std::string& upgradeName) {
    controlActionsController.Begin(std::make_shared<ChangingUpgrade>(controller, upgradeName));
}

void Control::AddChangingUpgrade(UpgradeObject& upgradeObject) {
    controlActionsController.Begin(std::make_shared<ChangingUpgrade>(controller, upgradeObject));
}

bool Control::IsChangingUpgrade() const {
    // The whole stack is searched, not just its top. Controller relies on the answer to refuse
    // undo, redo and leaving, and to put off recording an edit, while a drag is under way.
    for (const auto& action : controlActionsController.controlActions)
        if (dynamic_cast<const ChangingUpgrade*>(action.get())) return true;
    return false;
}

// Controller::Update calls this before it looks at the keys and records an edit, so a drop is
// handled before the history takes the creature's state.
void Control::Update() { mouseController->Update(); }

void Control::OnLeftButtonDown(Pointer& pointer) {
    controlActionsController.Trigger([&pointer](ControlAction& action) { action.OnPointerDown(pointer); });
}

void Control::OnLeftButton(Pointer& pointer) {
    controlActionsController.Trigger([&pointer](ControlAction& action) { action.OnPointer(pointer); });
}

void Control::OnLeftButtonUp(Pointer& pointer) {
    controlActionsController.Trigger([&pointer](ControlAction& action) { action.OnPointerUp(pointer); });
}

void Control::OnMove(Pointer& pointer) {
    controlActionsController.Trigger([&pointer](ControlAction& action) { action.OnMovePointer(pointer); });
}

}  // namespace CreatureEditor
