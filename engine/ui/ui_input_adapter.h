#pragma once
// Turns the platform's pointer and key state into the user interface's input frame: the mouse
// as a hovering pointer with its left button, each touch as a pointer that exists while the
// finger is down, and the editing keys among the keys pressed.
//
// Where the mouse stands in for touch 0, pass the mouse or the touch list, not both, so that
// one press does not reach the controls twice.

#include <optional>
#include <span>
#include <string>

#include "engine/ui/ui_input.h"

namespace engine {

class UiInputAdapter {
public:
    struct Mouse {
        Vector2 position;
        bool pressed = false, held = false, released = false;  // the left button
    };
    enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };
    struct Touch {
        int fingerId = 0;
        Vector2 position;
        TouchPhase phase = TouchPhase::Began;
    };

    static UiInputFrame MakeFrame(const std::optional<Mouse>& mouse, std::span<const Touch> touches,
                                  std::string typedText, std::span<const int> sdlKeysPressed);
    static UiPointerState FromMouse(const Mouse& mouse);
    static UiPointerState FromTouch(const Touch& touch);
    // The editing key of an SDL key code; none for the others.
    static std::optional<UiKey> KeyFromSdl(int sdlKeycode);
};

}  // namespace engine
