/*
 * Creates a finger's pointer and settles its starting active state.
 */
#include "game/input/touch_pointer.h"

TouchPointer::TouchPointer(PointersController* controller, const engine::Touch& touch_)
    : Pointer(controller, touch_.position), touch(touch_) {
    Active = IsNotOverUI();
}
