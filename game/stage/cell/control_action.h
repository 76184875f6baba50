#pragma once
// Stage::Cell::ControlAction: an input mode of the cell stage. Besides pointers it hears the
// on-screen joystick's knob, in canvas units from the joystick's centre.

#include "engine/math/math.h"
#include "game/input/control_action.h"

namespace Stage::Cell {

class ControlAction : public ::ControlAction {
public:
    // The stage passes no stack: its one mode is used on its own.
    explicit ControlAction(ControlActionsController* controller) : ::ControlAction(controller) {}

    virtual void OnJoystickUpdate(engine::Vector2 direction) { (void)direction; }
};

}  // namespace Stage::Cell
