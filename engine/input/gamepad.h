#pragma once
// The buttons and stick of a gamepad as the engine reports them, independent of SDL's numbering.
// Buttons are named by their place on a common pad: A is the bottom face button, B the right,
// X the left and Y the top one, whatever the pad prints on them.

#include <cstdint>

namespace engine {

enum class GamepadButton : std::uint8_t {
    A, B, X, Y,
    Back, Guide, Start,
    LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count  // the number of buttons, not a button
};

inline constexpr int gamepadButtonCount = static_cast<int>(GamepadButton::Count);

}  // namespace engine
