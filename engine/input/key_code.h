#pragma once
// The keys and mouse buttons the engine reports, independent of SDL's numbering.

#include <cstdint>

namespace engine {

// Keys by the symbol on them in the current keyboard layout (an "A" key is A on any layout).
// Escape is also the back key: a phone's back button arrives as Escape.
enum class KeyCode : std::uint8_t {
    None,
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadPeriod,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash,
    BackQuote,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count  // the number of key codes, not a key
};

inline constexpr int keyCodeCount = static_cast<int>(KeyCode::Count);

enum class MouseButton : std::uint8_t { Left, Right, Middle };

inline constexpr int mouseButtonCount = 3;

}  // namespace engine
