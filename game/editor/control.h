#pragma once
// CreatureEditor::Control: the editor's input. A mouse controller reports the primary pointer
// (the left button) to it, and it passes each event down its stack of control actions, top
// first, on to the next while each says so. Right-button events are ignored. From the bottom
// the stack holds the camera's action, the phase's action (BuildingBody or PickingUpgrades) and,
// while an upgrade is dragged, a ChangingUpgrade.

#include <memory>
#include <string>

#include "game/input/control_actions_controller.h"
#include "game/input/i_mouse_controller.h"

class MouseController;

namespace CreatureEditor {

class Controller;
class UpgradeObject;

class Control : public IMouseController {
public:
    explicit Control(Controller& controller);
    ~Control() override;

    // --- the action stack ---
    // Pushes the camera's action, which stays at the bottom.
    void Begin();
    void BeginBuildingBody();
    void BeginPickingUpgrades();
    // A drag of a new object of that upgrade.
    void BeginChangingUpgrade(const std::string& upgradeName);
    // A drag that picks up a placed object.
    void AddChangingUpgrade(UpgradeObject& upgradeObject);
    // True while a ChangingUpgrade is on the stack.
    bool IsChangingUpgrade() const;

    // --- each frame ---
    // Polls the mouse, which raises the pointer events.
    void Update();

    // --- the mouse's events ---
    void OnLeftButtonDown(Pointer& pointer) override;
    void OnLeftButton(Pointer& pointer) override;
    void OnLeftButtonUp(Pointer& pointer) override;
    void OnRightButtonDown(Pointer&) override {}
    void OnRightButton(Pointer&) override {}
    void OnRightButtonUp(Pointer&) override {}
    void OnMove(Pointer& pointer) override;

    Controller& controller;
    std::unique_ptr<MouseController> mouseController;
    ControlActionsController controlActionsController;
};

}  // namespace CreatureEditor
