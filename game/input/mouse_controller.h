#pragma once
// MouseController: the mouse as one pointer per left-button press (the creature editor's
// input). Each frame it tells its listener about the right button (whatever lies under the
// mouse), the left button (only for an active press: one that began off the UI, or was
// activated since) and the movement while the mouse is off the UI.

#include <memory>

#include "game/input/mouse_pointer.h"
#include "game/input/pointers_controller.h"

class IMouseController;

class MouseController : public PointersController {
public:
    // Makes the first pointer at the current mouse position. The listener may be null: the
    // controller then only tracks the mouse.
    explicit MouseController(IMouseController* listener);

    Pointer* MainPointer() override { return mousePointer.get(); }
    void Update() override;
    // Activates the current press at the next Update; the position is not needed.
    void ActivePointer(engine::Vector2 position) override;

public:
    IMouseController* controller;
    std::shared_ptr<MousePointer> mousePointer;
    // A pending request to activate the pointer.
    bool activePointer = false;
};
