#pragma once
// Stage::Cell::Control: the player's steering. The stored control setting chooses the scheme:
// in touch mode (0) this control hears new fingers and the creature swims towards the point
// under the finger; otherwise the on-screen joystick hears them and the creature swims along
// its knob. Either way one finger steers at a time, through the one MovingCreature mode.
// Fingers that begin over a control (ability buttons, pause) steer nothing.

#include <memory>

#include "game/input/i_all_pointers_controller.h"

class PointersController;

namespace Stage::Cell {

class Controller;
class Creature;
class ControlAction;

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

    Creature* const creature;
    std::unique_ptr<PointersController> pointerController;
    std::unique_ptr<Stage::Cell::ControlAction> controlAction;
    bool activeTouch = false;
};

}  // namespace Stage::Cell
