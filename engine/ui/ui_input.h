#pragma once
// The input the user interface reads in one frame: each pointer's position and button state,
// the text typed and the editing keys pressed. The UI module gets it from its input source
// (the engine's input, or a script in tests).

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

struct UiPointerState {
    static constexpr int mouseId = -1;

    int id = mouseId;    // the mouse, or a finger's id (0 and up)
    Vector2 position;    // screen pixels, origin at the lower-left
    bool pressed = false;   // went down this frame
    bool held = false;      // is down (also in the frame it went down)
    bool released = false;  // went up this frame
    bool cancelled = false;  // went away without a real release (no click)
    // A finger exists only while it touches; the mouse also hovers with no button down.
    bool isTouch = false;
    PointerButton button = PointerButton::Left;
};

enum class UiKey { Backspace, Delete, Left, Right, Home, End, Return, KeypadEnter, Escape, Tab };

struct KeyboardEventData {
    std::string typedText;           // UTF-8, in the order typed
    std::vector<UiKey> keysPressed;  // this frame, in order (key repeats included)
};

// Moving the keyboard or gamepad focus between controls, and pressing the focused one.
struct UiNavigationInput {
    enum class Move { None, Next, Previous, Up, Down, Left, Right };
    Move move = Move::None;
    bool submit = false;
    // From a gamepad or Tab: works while a text field edits too, unlike the arrow keys and Return.
    bool beyondTextFields = false;
};

struct UiInputFrame {
    std::vector<UiPointerState> pointers;
    KeyboardEventData keyboard;
    UiNavigationInput navigation;
};

}  // namespace engine
