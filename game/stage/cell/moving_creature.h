#pragma once
// MovingCreature: the input mode that swims the player's creature: a press starts it moving,
// every frame of the press steers it, the release stops it. In touch mode it steers towards
// the point under the finger; in joystick mode along the knob.

#include "game/stage/cell/control_action.h"

class Pointer;

namespace Stage::Cell {

class Creature;

class MovingCreature : public Stage::Cell::ControlAction {
public:
    MovingCreature(ControlActionsController* controller, Creature& creature);

    void OnPointerDown(Pointer& pointer) override;
    void OnPointer(Pointer& pointer) override;
    void OnPointerUp(Pointer& pointer) override;
    // Knob (x, y) steers along world (x, 0, y).
    void OnJoystickUpdate(engine::Vector2 direction) override;

    // The unit direction from the creature to the sea point under the pointer (the main
    // camera's point at depth 0), dropping the creature below the plane.
    engine::Vector3 PointerToDirection(const Pointer& pointer) const;

    Creature* const creature;
};

}  // namespace Stage::Cell
