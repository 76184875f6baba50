/*
 * Turns one finger's drag into a knob offset and reports it to the control's action. A new touch
 * pointer gets callbacks that lead each drag update through OnDrag and MoveKnob, and the finger's
 * release to Deactivate. Begin must come first, since it stores the control used by the rest.
 * While the joystick is active, further touches are ignored.
 */
#include "game/stage/cell/virtual_joystick.h"

#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/input/touch_pointer.h"
#include "game/stage/cell/control.h"
#include "game/stage/cell/control_action.h"

namespace Stage::Cell {

void VirtualJoystick::Begin(Control& control_) {
    control = &control_;
    Activate(false);
}

void VirtualJoystick::OnCreateTouchPointer(TouchPointer& tp) {
    if (active) return;
    Pointer::Event event;
    // The callbacks hold a Ref instead of a bare pointer, so a joystick destroyed during the drag
    // is skipped.
    event.drag.onUpdate = [self = engine::Ref<VirtualJoystick>(this)](Pointer& pointer) {
        if (self) self->OnDrag(pointer);
    };
    event.onUp = [self = engine::Ref<VirtualJoystick>(this)](Pointer& pointer) {
        if (self) self->Deactivate(pointer);
    };
    tp.SetEvent(std::move(event));
    control->controlAction->OnPointerDown(tp);
    tp.BeginDrag();
    Activate(true);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const engine::Vector2 start = tp.Start().Raw();
    // The position is counted from the screen's centre: at 1920 x 1080 and one unit per pixel, a
    // touch at (1200, 640) gives (240, 100).
    if (auto* rect = GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(engine::Vector2(start.x - w / 2, start.y - h / 2) * CanvasUnitsPerPixel());
}

float VirtualJoystick::CanvasUnitsPerPixel() const {
    // On a 16:9 screen the canvas is the 1920 x 1080 reference; on any other shape it is wider
    // or taller, at the scale of its side that fits.
    const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
    // The scale factor is pixels per unit, hence the inverse: 0.5 gives 2 units per pixel.
    if (canvas && canvas->scaleFactor() > 0) return 1.0f / canvas->scaleFactor();
    return canvasWidth / static_cast<float>(engine::Screen::width());
}

engine::Vector2 VirtualJoystick::MoveKnob(engine::Vector2 offset) {
    const float length = offset.magnitude();
    if (length <= deadZone) return engine::Vector2::zero;
    // An offset of (120, 160) is 200 long and shrinks by 80 / 200 to (48, 64), which keeps its
    // direction.
    return length > knobRange ? offset * (knobRange / length) : offset;
}

void VirtualJoystick::OnDrag(Pointer& pointer) {
    const engine::Vector2 at = MoveKnob(pointer.Difference().Raw() * CanvasUnitsPerPixel());
    if (knob) knob->SetAnchoredPosition(at);
    control->controlAction->OnJoystickUpdate(at);
}

void VirtualJoystick::Deactivate(Pointer& pointer) {
    Activate(false);
    control->controlAction->OnPointerUp(pointer);
}

void VirtualJoystick::Activate(bool value) {
    // The flag and the visibility change together, so a hidden joystick is free for the next
    // touch.
    active = value;
    sceneObject().SetActive(value);
}

}  // namespace Stage::Cell
