#pragma once
// InputModule: turns the platform's input events into the frame state that engine::Input
// reports.
//
// Real input: the window pumps SDL once per frame in its PollInput and hands every event to
// the platform's listeners (engine/platform/events.h); this module listens and queues them, and
// in its own PollInput folds the queue into the new frame. Add it after the window module so
// that it sees the events of the same frame. Under Xvfb, `xdotool mousemove 400 300 click 1`
// or `xdotool key Escape` injects X events through the XTEST extension; the X server delivers
// them to the focused game window, SDL's X11 backend turns them into ordinary SDL mouse and key
// events, and they arrive here exactly like a person's input. xdotool has no fingers: the mouse
// standing in for a finger (Input::mouseActsAsTouch) is how touch controls are driven there.
//
// Scripted input: Play(script) sends one frame of the script per poll through the same event
// stream just before the queue is folded, so tests drive the game the way the window does.
//
// Frame rules:
// - A button, key or finger changes at most once per frame: when one goes down and up again
//   before a frame (a quick click from xdotool arrives that way), the frame shows it down and
//   the next frame shows it up. The event that would be the second change and every event
//   after it wait for the next frame, so order is kept. Should the queue grow past a bound
//   (input faster than frames for a long time), a frame takes everything and changes may fold.
// - Mouse events that SDL makes up from touches are ignored (fingers arrive as fingers), and so
//   are touches it makes up from the mouse (the engine's own mouse finger replaces them).
// - Losing the window focus releases the held buttons and keys and cancels every finger, and
//   Input::focusLost() reads true for that frame.
//
// Gamepads (Options::gamepads) are read through SDL's game controller API once per frame, after
// the events: their device events open and close pads as they are plugged in and out. A run
// without a window has no event pump; there the module pumps SDL itself (Options::pumpEvents).

#include <SDL2/SDL_events.h>

#include <bitset>
#include <cstdint>
#include <deque>
#include <optional>

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/gamepads.h"
#include "engine/input/input_script.h"
#include "engine/input/key_code.h"
#include "engine/input/touch_tracker.h"

namespace engine {

class InputModule : public Module {
public:
    // Events waiting beyond this many are folded into one frame.
    static constexpr std::size_t maxQueuedEvents = 512;

    struct Options {
        bool gamepads = false;
        // Pump SDL's events here (no window does it).
        bool pumpEvents = false;
    };

    InputModule() : InputModule(Options{}) {}
    explicit InputModule(Options options);
    InputModule(const InputModule&) = delete;
    ~InputModule() override;

    void PollInput() override;

    // --- scripted input ---
    // Replaces any script being played; its first frame is played by the next poll.
    void Play(InputScript script);
    bool isPlayingScript() const { return script_.has_value(); }

    // --- gamepads ---
    // Starts reading gamepads now (pumping SDL's events here when asked), as Options does.
    void StartGamepads(bool pumpEvents);

    // Events received and not yet folded into a frame.
    std::size_t queuedEventCount() const { return queue_.size(); }

private:
    void Receive(const SDL_Event& event);
    // Folds one event into the frame; false when it has to wait for the next frame.
    bool Apply(const SDL_Event& event, bool force);
    bool ApplyMouseButton(const SDL_Event& event, bool force);
    bool ApplyKey(const SDL_Event& event, bool force);
    bool ApplyFocusLost(bool force);

    int listenerId_ = 0;
    std::deque<SDL_Event> queue_;
    detail::TouchTracker touches_;
    std::bitset<mouseButtonCount> buttonsChanged_;
    std::bitset<keyCodeCount> keysChanged_;
    std::optional<InputScript> script_;
    int scriptFrame_ = 0;
    Options options_;
    std::unique_ptr<detail::Gamepads> gamepads_;
};

}  // namespace engine
