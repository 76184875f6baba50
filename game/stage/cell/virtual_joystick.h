#pragma once
// VirtualJoystick: the on-screen joystick of the joystick control scheme. Hidden until a finger
// lands off the controls; then it appears under the finger and its knob follows the drag, in
// canvas units: within 30 units of the start the knob stays centred, further out it points
// along the drag, at most 80 units out. The knob's offset steers the creature. Screen pixels
// become canvas units at the canvas's own scale (1920 / w on a 16:9 screen), so the joystick
// sits under the finger in a window of any shape.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/input/i_touch_controller.h"

class Pointer;

namespace engine {
class RectTransform;
}

namespace Stage::Cell {

class Control;

class VirtualJoystick : public engine::Behaviour, public ITouchController {
    ENGINE_COMPONENT(VirtualJoystick)
public:
    static constexpr float deadZone = 30;
    static constexpr float knobRange = 80;
    static constexpr float canvasWidth = 1920, canvasHeight = 1080;

    // Keeps the control, then hides.
    void Begin(Control& control);
    void OnCreateTouchPointer(TouchPointer& touchPointer) override;

    // The knob for a drag `offset` in canvas units: centred in the dead zone, else along the
    // offset and no further than the range.
    static engine::Vector2 MoveKnob(engine::Vector2 offset);

    void OnDrag(Pointer& pointer);
    void Deactivate(Pointer& pointer);
    void Activate(bool value);
    // Canvas units per screen pixel.
    float CanvasUnitsPerPixel() const;

    // The knob's rectangle; set in the template.
    engine::Ref<engine::RectTransform> knob;
    Control* control = nullptr;
    bool active = false;
};

}  // namespace Stage::Cell
