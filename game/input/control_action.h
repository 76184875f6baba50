#pragma once
// ControlAction: an input mode, the thing that decides what a pointer press, hold, release or
// movement means right now. Modes stack on a ControlActionsController: each event travels
// down from the top, and a mode lets it on to the one beneath only when its TriggerNextOne
// says so. Every handler does nothing unless a mode overrides it.

#include "game/input/i_pointer_event.h"

class ControlActionsController;

class ControlAction : public IPointerEvent {
public:
    ControlAction() = default;
    explicit ControlAction(ControlActionsController* controller) : actionsController(controller) {}

    // --- in slot order ---
    // Whether events go on to the mode below.
    virtual bool TriggerNextOne() const { return triggerNextOne; }
    // Called when the mode leaves its stack.
    virtual void OnEnd() {}
    void OnMovePointer(Pointer& pointer) override { (void)pointer; }
    void OnPointerDown(Pointer& pointer) override { (void)pointer; }
    void OnPointer(Pointer& pointer) override { (void)pointer; }
    void OnPointerUp(Pointer& pointer) override { (void)pointer; }

    // Leaves the stack the mode belongs to.
    void End();

public:
    // The stack the mode belongs to; none for a mode used outside a stack.
    ControlActionsController* actionsController = nullptr;

protected:
    // Set once by the mode.
    bool triggerNextOne = false;
};
