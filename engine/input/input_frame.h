#pragma once
// The state of every input device for the current frame: what Input reads and InputModule
// writes once per frame.

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/math.h"

namespace engine::detail {

struct ButtonState {
    bool held = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
};

struct InputFrame {
    Vector2 mousePosition;
    Vector2 scrollDelta;
    std::array<ButtonState, mouseButtonCount> mouseButtons;
    std::vector<Touch> touches;
    std::bitset<keyCodeCount> keysHeld, keysPressed, keysReleased, keysRepeated;
    std::string text;
    // Every connected gamepad together: a button is held while any pad holds it; the stick is
    // the one pushed furthest.
    std::array<ButtonState, gamepadButtonCount> gamepadButtons;
    Vector2 leftStick;
    int gamepadCount = 0;
    bool focusLost = false;  // the window lost the focus this frame

    // Clears what lasts one frame only; held states and the mouse position stay.
    void BeginFrame() {
        scrollDelta = Vector2::zero;
        for (auto& b : mouseButtons) b.pressed = b.released = false;
        keysPressed.reset();
        keysReleased.reset();
        keysRepeated.reset();
        text.clear();
        for (auto& b : gamepadButtons) b.pressed = b.released = false;
        focusLost = false;
    }
};

}  // namespace engine::detail
