#pragma once
// What the player does with mouse, fingers and keyboard, as of the current frame. Read
// anywhere in the frame; InputModule refreshes it at the start of each frame (before the fixed
// steps), so every reader in a frame sees the same state. Without an InputModule nothing is
// ever pressed. Screen size and dpi are in engine::Screen.

#include <span>
#include <string>

#include "engine/input/gamepad.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/math.h"

namespace engine {

namespace detail { struct InputFrame; }

class Input {
public:
    // --- mouse ---
    // Screen pixels, origin at the lower-left corner, y up.
    static Vector2 mousePosition();
    // Wheel movement this frame: y > 0 away from the player (scrolling up), x > 0 to the right.
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(MouseButton button);      // held
    static bool GetMouseButtonDown(MouseButton button);  // went down this frame
    static bool GetMouseButtonUp(MouseButton button);    // went up this frame

    // --- touches ---
    // Fingers in the order they landed, including the ones that lifted this frame.
    static int touchCount();
    static const Touch& GetTouch(int index);
    static std::span<const Touch> touches();
    // While on (the default) the left mouse button stands in for a finger: pressing it lands a
    // touch at the mouse, moving with it held moves the touch, releasing it lifts the touch. On
    // a machine without a touch screen this makes the touch controls work with the mouse.
    static bool mouseActsAsTouch() { return mouseActsAsTouch_; }
    static void SetMouseActsAsTouch(bool value) { mouseActsAsTouch_ = value; }

    // --- keys ---
    static bool GetKey(KeyCode key);        // held
    static bool GetKeyDown(KeyCode key);    // went down this frame
    static bool GetKeyUp(KeyCode key);      // went up this frame
    // Went down this frame or repeated while held (the system's key repeat): for caret keys.
    static bool GetKeyRepeated(KeyCode key);

    // --- text ---
    // The text typed this frame in UTF-8, in typing order, as the keyboard layout and input
    // method produced it. Each press or repeat of Backspace adds '\b' and of Return '\n', at the
    // place among the typed characters where it happened, so a text field can replay it.
    static const std::string& inputString();

    // --- gamepads ---
    // Pads are opened as they are plugged in and closed as they go; all of them act as one.
    static int gamepadCount();
    static bool GetGamepadButton(GamepadButton button);      // held
    static bool GetGamepadButtonDown(GamepadButton button);  // went down this frame
    static bool GetGamepadButtonUp(GamepadButton button);    // went up this frame
    // The left stick, each axis in [-1, 1], x to the right and y away from the player (up);
    // as the pad reports it, with no dead zone of its own.
    static Vector2 gamepadLeftStick();

    // --- window ---
    // The window lost the keyboard focus this frame (held keys and buttons were let go).
    static bool focusLost();

private:
    friend class InputModule;
    static detail::InputFrame& frame();
    static inline bool mouseActsAsTouch_ = true;
};

}  // namespace engine
