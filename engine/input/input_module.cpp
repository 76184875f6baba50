/*
 * Collects SDL events as the platform delivers them and folds them into the shared input frame
 * once per poll. The listener registered at construction copies input events into a queue; the
 * poll clears the one-frame state, pumps SDL and plays a script frame if asked, then applies
 * events from the front until one has to wait. A waiting event stays at the front, so those behind
 * it keep their order. Fingers go through the touch tracker, which publishes its list after the
 * folding, and gamepads are read last.
 */
#include "engine/input/input_module.h"

#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "engine/input/input_frame.h"
#include "engine/input/sdl_coordinates.h"
#include "engine/input/sdl_keys.h"
#include "engine/platform/events.h"

namespace engine {

namespace {

// The mouse's finger, under SDL's device id for mouse-made touches (which are ignored).
constexpr detail::TouchTracker::Key mouseFinger{SDL_MOUSE_TOUCHID, 0};

std::optional<MouseButton> FromSdlButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

// Focus loss is the one window event let through, which is why Apply can treat an SDL_WINDOWEVENT
// as focus loss without looking further. A type added here also needs a case in Apply, whose
// default drops the event.
bool IsInputEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return true;
        case SDL_WINDOWEVENT: return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
        default: return false;
    }
}

detail::TouchTracker::Key FingerKey(const SDL_TouchFingerEvent& e) { return {e.touchId, e.fingerId}; }

}  // namespace

InputModule::InputModule(Options options) : options_(options) {
    Input::frame() = {};
    listenerId_ = platform::AddEventListener([this](const SDL_Event& e) { Receive(e); });
    if (options_.gamepads) StartGamepads(options_.pumpEvents);
}

// A second call keeps the existing Gamepads object and replaces only the pumping choice, so
// passing false turns pumping off.
void InputModule::StartGamepads(bool pumpEvents) {
    options_.gamepads = true;
    options_.pumpEvents = pumpEvents;
    if (!gamepads_) gamepads_ = std::make_unique<detail::Gamepads>();
}

// The listener captures this, so it is removed before the queue and other members are destroyed.
// Resetting the frame leaves no button or key held for later readers.
InputModule::~InputModule() {
    platform::RemoveEventListener(listenerId_);
    Input::frame() = {};
}

// Gamepads see the event at once, so one waiting in the queue does not delay them.
void InputModule::Receive(const SDL_Event& event) {
    if (IsInputEvent(event)) queue_.push_back(event);
    if (gamepads_) gamepads_->Receive(event);
}

void InputModule::Play(InputScript script) {
    script_ = std::move(script);
    scriptFrame_ = 0;
}

void InputModule::PollInput() {
    detail::InputFrame& frame = Input::frame();
    frame.BeginFrame();
    touches_.BeginFrame();
    // These sets mark what has already changed in this frame. Left uncleared, they would make
    // events wait on a change from an earlier frame.
    buttonsChanged_.reset();
    keysChanged_.reset();

    if (options_.pumpEvents) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) platform::DispatchEvent(event);
    }
    if (script_) {
        // Dispatching reaches Receive through the listener, so the script's events join the back
        // of the queue and are folded below in this same poll. With two frames, the second poll
        // plays index 1, the counter becomes 2 and the script is dropped, so isPlayingScript() is
        // already false when that poll returns.
        if (scriptFrame_ < script_->frameCount()) script_->Dispatch(scriptFrame_++);
        if (scriptFrame_ >= script_->frameCount()) script_.reset();
    }
    // Turning the option off while the mouse button is down would otherwise leave the mouse's
    // finger on the screen.
    if (!Input::mouseActsAsTouch()) touches_.Cancel(mouseFinger, true);

    // Decided once, before draining, so it stays in force while the queue shrinks: 513 waiting
    // events are all folded now, while 512 still follow the one-change rule.
    const bool force = queue_.size() > maxQueuedEvents;
    while (!queue_.empty() && Apply(queue_.front(), force)) queue_.pop_front();

    touches_.Publish(frame.touches);
    if (gamepads_) gamepads_->Read(frame);
}

bool InputModule::Apply(const SDL_Event& e, bool force) {
    detail::InputFrame& frame = Input::frame();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            frame.mousePosition = detail::MousePointToScreen(e.motion.windowID, e.motion.x, e.motion.y);
            touches_.Move(mouseFinger, frame.mousePosition);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return ApplyMouseButton(e, force);
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // SDL marks reversed scrolling as flipped; the sign undoes it. Several wheel events in
            // a frame add up, so 1 and 0.5 give 1.5.
            const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            frame.scrollDelta = frame.scrollDelta + Vector2(e.wheel.preciseX, e.wheel.preciseY) * sign;
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const Vector2 at = detail::FingerToScreen(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) touches_.Down(FingerKey(e.tfinger), at, force);
            else if (e.type == SDL_FINGERMOTION) touches_.Move(FingerKey(e.tfinger), at);
            else return touches_.Up(FingerKey(e.tfinger), at, force);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: return ApplyKey(e, force);
        case SDL_TEXTINPUT: frame.text += e.text.text; return true;
        case SDL_WINDOWEVENT: return ApplyFocusLost(force);
        default: return true;
    }
}

bool InputModule::ApplyMouseButton(const SDL_Event& e, bool force) {
    if (e.button.which == SDL_TOUCH_MOUSEID) return true;
    const auto button = FromSdlButton(e.button.button);
    if (!button) return true;
    const auto index = static_cast<std::size_t>(*button);
    detail::InputFrame& frame = Input::frame();
    detail::ButtonState& state = frame.mouseButtons[index];
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // Also catches the real release of a button that focus loss already let go, so it is not
    // reported as released twice.
    if (down == state.held) return true;  // nothing changes
    // Tested before anything is written, the position included, because the same event is applied
    // again in the next frame.
    if (buttonsChanged_[index] && !force) return false;

    frame.mousePosition = detail::MousePointToScreen(e.button.windowID, e.button.x, e.button.y);
    state.held = down;
    (down ? state.pressed : state.released) = true;
    buttonsChanged_[index] = true;
    // The button state is already changed here, so the event can no longer wait and the lift is
    // forced. The lift also ignores mouseActsAsTouch, so a finger landed while the option was on
    // still goes up.
    if (*button == MouseButton::Left) {
        if (down && Input::mouseActsAsTouch()) touches_.Down(mouseFinger, frame.mousePosition, force);
        else if (!down) touches_.Up(mouseFinger, frame.mousePosition, true);
    }
    return true;
}

bool InputModule::ApplyKey(const SDL_Event& e, bool force) {
    detail::InputFrame& frame = Input::frame();
    const bool down = e.type == SDL_KEYDOWN;
    const SDL_Keycode sym = e.key.keysym.sym;
    const KeyCode key = detail::KeyCodeFromSdl(sym);
    const auto index = static_cast<std::size_t>(key);

    // A repeat counts as one only while the key is held here. After focus loss cleared the key,
    // the next system repeat is taken as a new press.
    const bool repeat = down && e.key.repeat != 0 && frame.keysHeld[index];
    if (key != KeyCode::None && !repeat && down != frame.keysHeld[index]) {
        // Returning before the text is touched keeps a waiting Backspace or Return from being
        // added twice.
        if (keysChanged_[index] && !force) return false;
        frame.keysHeld[index] = down;
        (down ? frame.keysPressed : frame.keysReleased)[index] = true;
        keysChanged_[index] = true;
    }
    if (down) {
        if (key != KeyCode::None) frame.keysRepeated[index] = true;
        // Text fields replay deleting and line breaks from the typed text, repeats included.
        if (sym == SDLK_BACKSPACE) frame.text += '\b';
        else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) frame.text += '\n';
    }
    return true;
}

bool InputModule::ApplyFocusLost(bool force) {
    detail::InputFrame& frame = Input::frame();
    // Releasing now would fold a press and its release into one frame, so the focus loss waits
    // until a frame in which nothing has changed yet.
    if (!force && (buttonsChanged_.any() || keysChanged_.any() || touches_.AnyLandedThisFrame())) return false;
    for (std::size_t i = 0; i < frame.mouseButtons.size(); ++i) {
        auto& b = frame.mouseButtons[i];
        if (b.held) {
            b.held = false;
            b.released = true;
            // Marking the button makes a press queued behind the focus loss wait for the next
            // frame.
            buttonsChanged_[i] = true;
        }
    }
    for (std::size_t i = 0; i < frame.keysHeld.size(); ++i)
        if (frame.keysHeld[i]) {
            frame.keysHeld[i] = false;
            frame.keysReleased[i] = true;
            keysChanged_[i] = true;
        }
    touches_.CancelAll(true);
    frame.focusLost = true;
    return true;
}

}  // namespace engine
