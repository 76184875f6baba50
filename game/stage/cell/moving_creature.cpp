/*
 * Turns pointer and joystick input into calls on one creature: a press tries to begin the move,
 * updates give it a direction, and the release tries to end it.
 */
#include "game/stage/cell/moving_creature.h"

#include "engine/camera/camera.h"
#include "game/input/pointer.h"
#include "game/stage/cell/creature.h"

namespace Stage::Cell {

MovingCreature::MovingCreature(ControlActionsController* controller, Creature& creature_)
    : Stage::Cell::ControlAction(controller), creature(&creature_) {}

void MovingCreature::OnPointerDown(Pointer&) { creature->TryBeginMove(); }

void MovingCreature::OnPointer(Pointer& pointer) { creature->Move(PointerToDirection(pointer)); }

void MovingCreature::OnPointerUp(Pointer&) { creature->TryEndMove(); }

void MovingCreature::OnJoystickUpdate(engine::Vector2 direction) { creature->Move({direction.x, 0, direction.y}); }

engine::Vector3 MovingCreature::PointerToDirection(const Pointer& pointer) const {
    const engine::Vector2 screen = pointer.Position().Raw();
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera the direction is zero, and Move is still called with it.
    if (!camera) return engine::Vector3::zero;
    const engine::Vector3 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const engine::Vector3 at = creature->transform().position();
    // A creature at (1, 2, 1) and a point at x 4, z 1 give (3, -2, 0) before normalizing, so the
    // height is steered back to 0.
    return engine::Vector3(point.x - at.x, -at.y, point.z - at.z).normalized();
}

}  // namespace Stage::Cell
