#pragma once
// A scripted input source: a list of frames, each with the mouse, finger, key and text events
// that arrive before that frame. InputModule::Play replays it one frame per poll by sending
// each event as an SDL event through the platform's event stream, so scripted input takes the
// same path as real input from the window.
//
//   InputScript script;
//   script.Frame().TouchDown(0, {400, 300});   // the first frame after Play
//   script.Frame().TouchMove(0, {420, 300});
//   script.Frame();                            // nothing happens: the finger is stationary
//   script.Frame().TouchUp(0, {420, 300});
//
// Positions are screen pixels (origin lower-left, y up), converted to SDL's coordinates with
// the screen size when the frame is played.

#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/math.h"

namespace engine {

class InputScript {
public:
    // --- frames ---
    // Appends a frame; the event calls that follow add to it (to the last frame).
    InputScript& Frame();
    // Appends `count` frames without events.
    InputScript& Frames(int count);
    int frameCount() const { return static_cast<int>(frames_.size()); }

    // --- events of the last frame ---
    InputScript& MouseMove(Vector2 position);
    // At the mouse's scripted position (the last MouseMove; the origin before any).
    InputScript& MouseDown(MouseButton button = MouseButton::Left);
    InputScript& MouseUp(MouseButton button = MouseButton::Left);
    InputScript& Scroll(Vector2 delta);
    // `finger` names the finger within the script; it is not the Touch::fingerId the engine
    // gives it.
    InputScript& TouchDown(int finger, Vector2 position);
    InputScript& TouchMove(int finger, Vector2 position);
    InputScript& TouchUp(int finger, Vector2 position);
    // `repeat`: the system's key repeat while the key is held. Keys type nothing by themselves
    // (as with SDL, where the text arrives separately): add the typed text with Text.
    InputScript& KeyDown(KeyCode key, bool repeat = false);
    InputScript& KeyUp(KeyCode key);
    // A key pressed and released over two frames: down in the last frame, up in a new one.
    InputScript& KeyPress(KeyCode key);
    InputScript& Text(std::string utf8);
    // The window losing the keyboard and mouse focus.
    InputScript& FocusLost();

    // Sends the events of frame `index` through platform::DispatchEvent.
    void Dispatch(int index) const;

private:
    struct Event {
        enum class Kind { MouseMove, MouseDown, MouseUp, Scroll, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Text, FocusLost };
        Kind kind = Kind::MouseMove;
        Vector2 position = {};
        int finger = 0;
        MouseButton button = MouseButton::Left;
        KeyCode key = KeyCode::None;
        bool repeat = false;
        std::string text = {};
    };

    InputScript& Add(Event event);

    std::vector<std::vector<Event>> frames_;
    Vector2 mousePosition_;
};

}  // namespace engine
