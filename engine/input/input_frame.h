#pragma once
// The state of every input device for the current frame: what Input reads and InputModule
// writes once per frame.

#include <array>
#include <bitset>
#include <string>
#include <vector>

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

    // Clears what lasts one frame only; held states and the mouse position stay.
    void BeginFrame() {
        scrollDelta = Vector2::zero;
        for (auto& b : mouseButtons) b.pressed = b.released = false;
        keysPressed.reset();
        keysReleased.reset();
        keysRepeated.reset();
        text.clear();
    }
};

}  // namespace engine::detail
