#pragma once
// One finger on the screen during one frame.

#include "engine/math/math.h"

namespace engine {

// A finger's phase in the current frame. A finger that lands gives Began that frame; each later
// frame gives Moved if it moved since the previous frame, Stationary if not; the frame it lifts
// gives Ended (Canceled when the system took it away, for example when the window lost focus),
// and the frame after that it is gone.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // Small and stable while the finger is down: the lowest number no other finger holds when it
    // lands, so a lone finger is 0. The mouse standing in for a finger takes one the same way.
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin at the lower-left, y up
    Vector2 deltaPosition;  // movement since the previous frame (zero in the Began frame)
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
