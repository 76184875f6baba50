#pragma once
// PickingUpgrades: the creature-building phase's action. A press on a placed upgrade object
// picks it up (a ChangingUpgrade on top); every event also goes on to the camera below.

#include "game/input/control_action.h"

namespace CreatureEditor {

class Control;

class PickingUpgrades : public ControlAction {
public:
    explicit PickingUpgrades(Control& control_) : control(control_) { triggerNextOne = true; }

    void OnPointerDown(Pointer& pointer) override;

    Control& control;
};

}  // namespace CreatureEditor
