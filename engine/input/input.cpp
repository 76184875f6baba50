/*
 * Answers the engine's static input queries from a single InputFrame that lives inside frame().
 * The getters only read it; InputModule writes it through friend access, so values change when the
 * module polls or resets the frame, not when a getter is called.
 */
#include "engine/input/input.h"

#include <cassert>

#include "engine/input/input_frame.h"

namespace engine {

namespace {
std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
std::size_t Index(MouseButton b) { return static_cast<std::size_t>(b); }
std::size_t Index(GamepadButton b) { return static_cast<std::size_t>(b); }
// The range tests run before the lookup because bitset's operator[] does no checking. None and
// Count both read as false, so an unmapped key never appears pressed.
bool KeyIn(const std::bitset<keyCodeCount>& set, KeyCode key) {
    return key != KeyCode::None && key < KeyCode::Count && set[Index(key)];
}
}  // namespace

// Built on the first call, so the frame is ready even when another static object's constructor
// asks for input.
detail::InputFrame& Input::frame() {
    static detail::InputFrame state;
    return state;
}

Vector2 Input::mousePosition() { return frame().mousePosition; }
Vector2 Input::mouseScrollDelta() { return frame().scrollDelta; }
bool Input::GetMouseButton(MouseButton button) { return frame().mouseButtons[Index(button)].held; }
bool Input::GetMouseButtonDown(MouseButton button) { return frame().mouseButtons[Index(button)].pressed; }
bool Input::GetMouseButtonUp(MouseButton button) { return frame().mouseButtons[Index(button)].released; }

int Input::touchCount() { return static_cast<int>(frame().touches.size()); }

const Touch& Input::GetTouch(int index) {
    const auto& list = frame().touches;
    assert(index >= 0 && index < static_cast<int>(list.size()) && "touch index out of range");
    // Static, so the reference returned for a bad index outlives the call. A valid index returns a
    // reference into the frame's own list instead; copy the touch to keep it past the next poll.
    static const Touch none{};
    if (index < 0 || index >= static_cast<int>(list.size())) return none;
    return list[static_cast<std::size_t>(index)];
}

std::span<const Touch> Input::touches() { return frame().touches; }

bool Input::GetKey(KeyCode key) { return KeyIn(frame().keysHeld, key); }
bool Input::GetKeyDown(KeyCode key) { return KeyIn(frame().keysPressed, key); }
bool Input::GetKeyUp(KeyCode key) { return KeyIn(frame().keysReleased, key); }
bool Input::GetKeyRepeated(KeyCode key) { return KeyIn(frame().keysRepeated, key); }

const std::string& Input::inputString() { return frame().text; }

int Input::gamepadCount() { return frame().gamepadCount; }
bool Input::GetGamepadButton(GamepadButton button) { return frame().gamepadButtons[Index(button)].held; }
bool Input::GetGamepadButtonDown(GamepadButton button) { return frame().gamepadButtons[Index(button)].pressed; }
bool Input::GetGamepadButtonUp(GamepadButton button) { return frame().gamepadButtons[Index(button)].released; }
Vector2 Input::gamepadLeftStick() { return frame().leftStick; }

bool Input::focusLost() { return frame().focusLost; }

}  // namespace engine
