#pragma once
// Stage::Cell::Control: the player's steering. The stored control setting chooses the scheme:
// in touch mode (0) this control hears new fingers and the creature swims towards the point
// under the finger; otherwise the on-screen joystick hears them and the creature swims along
// its knob. Either way one finger steers at a time, through the one MovingCreature mode.
// Fingers that begin over a control (ability buttons, pause) steer nothing.
//
// Keyboard and gamepad steer through the same mode while no finger does: W A S D or the arrow
// keys give a knob at full deflection in the held direction (so the creature swims and turns
// exactly as with the joystick pushed to its rim); the left stick gives the knob of the stick's
// offset scaled to the joystick's range, with the joystick's dead zone, inside which the
// creature stops. Keys 1 to 5 and the pad's A, B, X, Y and right shoulder start the abilities
// behind the five buttons; Escape, P and Start pause the game and, in the pause menu, go back
// to it. Losing the window's focus while playing pauses the game.

#include <memory>

#include "engine/math/math.h"
#include "game/input/i_all_pointers_controller.h"

class PointersController;

namespace Stage::Cell {

class Controller;
class Creature;
class ControlAction;
class VirtualJoystick;

class Control : public IAllPointersController {
public:
    Control(Controller& controller, Creature& creature);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    ~Control() override;

    // --- touch mode ---
    void OnCreateTouchPointer(TouchPointer& touchPointer) override;
    void RemoveTouchPointer() {}

    // --- mouse ---
    void OnLeftButtonDown(Pointer& pointer) override;
    void OnLeftButton(Pointer& pointer) override;
    void OnLeftButtonUp(Pointer& pointer) override;
    void OnRightButtonDown(Pointer&) override {}
    void OnRightButton(Pointer&) override {}
    void OnRightButtonUp(Pointer&) override {}
    void OnMove(Pointer&) override {}

    // --- keyboard and gamepad ---
    // Every frame, whatever the game's state: pausing and going back to play, and while
    // playing the steering and the ability keys.
    void UpdateKeys();
    // The knob that the held steering keys give, in canvas units: full deflection along the
    // sum of the held directions, zero when none is held or they cancel out.
    static engine::Vector2 KeysKnob();
    // The knob of a left stick (each axis in [-1, 1]) on the joystick's scale: zero inside the
    // joystick's dead zone, no further out than its range.
    static engine::Vector2 StickKnob(engine::Vector2 stick);
    // The ability (0 to 4) whose key or pad button went down this frame, or -1.
    static int AbilityPressed();
    static bool PausePressed();

    Creature* const creature;
    std::unique_ptr<PointersController> pointerController;
    std::unique_ptr<Stage::Cell::ControlAction> controlAction;
    bool activeTouch = false;

private:
    void Steer();
    bool PointerSteers() const;

    Controller* const controller_;
    VirtualJoystick* joystick_ = nullptr;
    bool keySteering_ = false;
};

}  // namespace Stage::Cell
