/*
 * Gives Pointer the left button's state and a position pair; RawDelta is the step made by the last
 * Update.
 */
#include "game/input/mouse_pointer.h"

#include "engine/input/input.h"

MousePointer::MousePointer(PointersController* controller, engine::Vector2 start)
    : Pointer(controller, start), position(start), oldPosition(start) {
    // Needs position already set: IsNotOverUI reads it through the virtual RawPosition.
    Active = IsNotOverUI();
}

bool MousePointer::IsDown() const { return engine::Input::GetMouseButtonDown(engine::MouseButton::Left); }
bool MousePointer::IsUp() const { return engine::Input::GetMouseButtonUp(engine::MouseButton::Left); }
bool MousePointer::IsPressed() const { return engine::Input::GetMouseButton(engine::MouseButton::Left); }

void MousePointer::Update(engine::Vector2 newPosition) {
    oldPosition = position;
    position = newPosition;
}
