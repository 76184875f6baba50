/*
 * Turns the polled mouse state into listener calls, passing along the current MousePointer. Update
 * first moves the existing pointer, then handles the right button, the left button, a pending
 * activation and the movement, in that order. A left press swaps in a new pointer, so the start
 * and the Active flag belong to the latest press.
 */
#include "game/input/mouse_controller.h"

#include "engine/input/input.h"
#include "game/input/i_mouse_controller.h"

using engine::Input;
using engine::MouseButton;

MouseController::MouseController(IMouseController* listener)
    : controller(listener), mousePointer(std::make_shared<MousePointer>(this, Input::mousePosition())) {}

void MouseController::Update() {
    mousePointer->Update(Input::mousePosition());
    if (!controller) return;

    if (Input::GetMouseButtonDown(MouseButton::Right)) controller->OnRightButtonDown(*mousePointer);
    else if (Input::GetMouseButtonUp(MouseButton::Right)) controller->OnRightButtonUp(*mousePointer);
    else if (Input::GetMouseButton(MouseButton::Right)) controller->OnRightButton(*mousePointer);

    if (Input::GetMouseButtonDown(MouseButton::Left)) {
        // The constructor sets Active from whether the press lies over the UI, which the next line
        // relies on.
        mousePointer = std::make_shared<MousePointer>(this, Input::mousePosition());
        if (mousePointer->Active) controller->OnLeftButtonDown(*mousePointer);
    } else if (Input::GetMouseButtonUp(MouseButton::Left)) {
        // A press that began over the UI ends quietly; the mouse is live again after it.
        if (mousePointer->Active) controller->OnLeftButtonUp(*mousePointer);
        else mousePointer->Active = true;
    } else if (Input::GetMouseButton(MouseButton::Left)) {
        if (mousePointer->Active) controller->OnLeftButton(*mousePointer);
    }

    // Applied after the left-button calls, so a press activated here gets its first OnLeftButton
    // on the next frame, if still held.
    if (activePointer) {
        activePointer = false;
        mousePointer->Active = true;
    }
    if (mousePointer->IsNotOverUI()) controller->OnMove(*mousePointer);
}

void MouseController::ActivePointer(engine::Vector2 position) {
    (void)position;
    activePointer = true;
}
