#pragma once
// FramePacer: paces the window's frame loop. With vsync the display's refresh paces the frames
// and the pacer only measures; where vsync is off, or is asked for but the display does not
// honour it (a virtual X server swaps at once), frames are capped at `maxFps` by sleeping until
// each frame's start. Headless and screenshot runs do not use it: they step as fast as they can.
//
// Vsync counts as not honoured when a run of frames comes clearly faster than the display
// refreshes (60 Hz when it does not say); from then on the cap holds.

#include <chrono>
#include <functional>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    struct Options {
        bool vsync = false;       // the window asked the display to pace its swaps
        float refreshRate = 0;    // the display's refresh in Hz; 0 when it does not say
        int maxFps = 60;          // the cap without a working vsync; 0: none
    };
    // The clock and the sleep, replaceable so that pacing can be checked without waiting.
    struct Timing {
        std::function<Clock::time_point()> now = [] { return Clock::now(); };
        std::function<void(Clock::duration)> sleep;  // empty: std::this_thread::sleep_for
    };

    explicit FramePacer(Options options);
    FramePacer(Options options, Timing timing);

    // --- the loop ---
    // Waits until the next frame may start and returns the real seconds since the previous
    // frame started (0 for the first).
    float NextFrame();

    // --- state ---
    // Whether frames are being capped now.
    bool capping() const;
    // The shortest frame the cap allows, in seconds (0 without a cap).
    double minFrameSeconds() const;

private:
    void ProbeVsync(Clock::duration frame);

    Options options_;
    Timing timing_;
    bool vsyncHonoured_ = true;
    bool started_ = false;
    Clock::time_point lastStart_{}, deadline_{};
    int probedFrames_ = 0;
    Clock::duration probedTime_{};
};

}  // namespace engine
