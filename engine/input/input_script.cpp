/*
 * Records input as a list of frames and replays one frame at a time as SDL events. The builder
 * calls append to the last frame and return the script, so they can be chained; Dispatch later
 * turns each recorded event into an SDL_Event and sends it to the platform's listeners. Screen
 * positions are stored as given and converted only at dispatch, so the same script follows
 * whatever screen size is current then.
 */
#include "engine/input/input_script.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/input/sdl_coordinates.h"
#include "engine/input/sdl_keys.h"
#include "engine/platform/events.h"

namespace engine {

namespace {

// The touch device id scripted fingers come from; any id but SDL's mouse-made touches.
constexpr SDL_TouchID scriptTouchDevice = 1;

Uint8 SdlButton(MouseButton b) {
    switch (b) {
        case MouseButton::Left: return SDL_BUTTON_LEFT;
        case MouseButton::Right: return SDL_BUTTON_RIGHT;
        case MouseButton::Middle: return SDL_BUTTON_MIDDLE;
    }
    return SDL_BUTTON_LEFT;
}

// The length of the longest prefix of `text` of at most `limit` bytes that ends on a UTF-8
// character boundary.
std::size_t Utf8Prefix(std::string_view text, std::size_t limit) {
    // When the text is too long, text[limit] exists and is the first byte left out. If it
    // continues a character, the cut moves back to that character's lead byte: with a limit of 31
    // and a two-byte character at bytes 30 and 31, the result is 30.
    if (text.size() <= limit) return text.size();
    std::size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

}  // namespace

InputScript& InputScript::Frame() {
    frames_.emplace_back();
    return *this;
}

// A count of zero or less appends nothing.
InputScript& InputScript::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
    return *this;
}

// An event added before any Frame() call opens the first frame itself, so back() always has a
// frame to refer to.
InputScript& InputScript::Add(Event event) {
    if (frames_.empty()) Frame();
    frames_.back().push_back(std::move(event));
    return *this;
}

InputScript& InputScript::MouseMove(Vector2 position) {
    // Remembered while the script is being built, not while it plays, so each button event stores
    // the position that was current when it was added.
    mousePosition_ = position;
    return Add({.kind = Event::Kind::MouseMove, .position = position});
}
InputScript& InputScript::MouseDown(MouseButton button) {
    return Add({.kind = Event::Kind::MouseDown, .position = mousePosition_, .button = button});
}
InputScript& InputScript::MouseUp(MouseButton button) {
    return Add({.kind = Event::Kind::MouseUp, .position = mousePosition_, .button = button});
}
InputScript& InputScript::Scroll(Vector2 delta) { return Add({.kind = Event::Kind::Scroll, .position = delta}); }
InputScript& InputScript::TouchDown(int finger, Vector2 position) {
    return Add({.kind = Event::Kind::TouchDown, .position = position, .finger = finger});
}
InputScript& InputScript::TouchMove(int finger, Vector2 position) {
    return Add({.kind = Event::Kind::TouchMove, .position = position, .finger = finger});
}
InputScript& InputScript::TouchUp(int finger, Vector2 position) {
    return Add({.kind = Event::Kind::TouchUp, .position = position, .finger = finger});
}
InputScript& InputScript::KeyDown(KeyCode key, bool repeat) {
    return Add({.kind = Event::Kind::KeyDown, .key = key, .repeat = repeat});
}
InputScript& InputScript::KeyUp(KeyCode key) { return Add({.kind = Event::Kind::KeyUp, .key = key}); }
// Later calls add to the frame holding the release. On an empty script, KeyPress(A).KeyPress(B)
// gives A down in frame 0, A up and B down in frame 1, and B up in frame 2.
InputScript& InputScript::KeyPress(KeyCode key) { return KeyDown(key).Frame().KeyUp(key); }
InputScript& InputScript::Text(std::string utf8) { return Add({.kind = Event::Kind::Text, .text = std::move(utf8)}); }
InputScript& InputScript::FocusLost() { return Add({.kind = Event::Kind::FocusLost}); }

// The index must be in range; InputModule::PollInput compares it with frameCount() first. The
// script itself is not changed, so a frame can be sent again.
void InputScript::Dispatch(int index) const {
    assert(index >= 0 && index < frameCount());
    for (const Event& e : frames_[static_cast<std::size_t>(index)]) {
        SDL_Event sdl;
        // Zeroing matters beyond tidiness: window id 0 makes the coordinate code take points as
        // screen pixels, and a zero mouse id keeps the event from looking like one SDL made from a
        // touch.
        std::memset(&sdl, 0, sizeof sdl);
        using K = Event::Kind;
        switch (e.kind) {
            case K::MouseMove:
                sdl.type = SDL_MOUSEMOTION;
                detail::ScreenToMousePoint(e.position, sdl.motion.x, sdl.motion.y);
                break;
            case K::MouseDown:
            case K::MouseUp:
                sdl.type = e.kind == K::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                sdl.button.button = SdlButton(e.button);
                sdl.button.state = e.kind == K::MouseDown ? SDL_PRESSED : SDL_RELEASED;
                sdl.button.clicks = 1;
                detail::ScreenToMousePoint(e.position, sdl.button.x, sdl.button.y);
                break;
            case K::Scroll:
                sdl.type = SDL_MOUSEWHEEL;
                // InputModule reads the precise values. The whole-number fields are cut toward
                // zero, so a scroll of 0.5 leaves 0 there for a listener that reads only those.
                sdl.wheel.preciseX = e.position.x;
                sdl.wheel.preciseY = e.position.y;
                sdl.wheel.x = static_cast<Sint32>(e.position.x);
                sdl.wheel.y = static_cast<Sint32>(e.position.y);
                sdl.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
                break;
            case K::TouchDown:
            case K::TouchMove:
            case K::TouchUp:
                sdl.type = e.kind == K::TouchDown ? SDL_FINGERDOWN : e.kind == K::TouchMove ? SDL_FINGERMOTION : SDL_FINGERUP;
                // InputModule identifies a finger by device and finger id together, so down, move
                // and up must carry the same pair to act on one finger.
                sdl.tfinger.touchId = scriptTouchDevice;
                sdl.tfinger.fingerId = e.finger;
                sdl.tfinger.pressure = e.kind == K::TouchUp ? 0.0f : 1.0f;
                detail::ScreenToFinger(e.position, sdl.tfinger.x, sdl.tfinger.y);
                break;
            case K::KeyDown:
            case K::KeyUp:
                sdl.type = e.kind == K::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
                sdl.key.state = e.kind == K::KeyDown ? SDL_PRESSED : SDL_RELEASED;
                // InputModule honours this flag only while the key is held, so a repeat scripted
                // without an earlier KeyDown acts as a first press.
                sdl.key.repeat = e.repeat ? 1 : 0;
                sdl.key.keysym.sym = detail::SdlKeyFromKeyCode(e.key);
                break;
            case K::Text: {
                // SDL carries typed text in pieces of at most 31 bytes.
                std::string_view rest = e.text;
                while (!rest.empty()) {
                    // One byte of the buffer is kept for the terminating zero, which the memset
                    // below supplies. Listeners read the text as a C string.
                    std::size_t n = Utf8Prefix(rest, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
                    // Without this exit the loop would never end, since removing zero bytes leaves
                    // the rest as it was. The remaining text is dropped.
                    if (n == 0) break;  // not UTF-8: a lead byte without room for its character
                    SDL_Event piece;
                    std::memset(&piece, 0, sizeof piece);
                    piece.type = SDL_TEXTINPUT;
                    std::memcpy(piece.text.text, rest.data(), n);
                    platform::DispatchEvent(piece);
                    rest.remove_prefix(n);
                }
                // The pieces have already been sent, so this skips the shared dispatch below,
                // which would send an empty event.
                continue;
            }
            case K::FocusLost:
                sdl.type = SDL_WINDOWEVENT;
                sdl.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                break;
        }
        platform::DispatchEvent(sdl);
    }
}

}  // namespace engine
