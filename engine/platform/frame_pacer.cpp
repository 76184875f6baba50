#include "engine/platform/frame_pacer.h"

#include <string>
#include <thread>

#include "engine/core/log.h"

namespace engine {

namespace {
// A run of this many frames decides whether vsync paces the swaps.
constexpr int probeFrames = 30;
// Frames faster than the refresh by this factor cannot have waited for it.
constexpr double tooFastFactor = 1.25;
constexpr float assumedRefreshRate = 60;
}  // namespace

FramePacer::FramePacer(Options options) : FramePacer(options, Timing{}) {}

FramePacer::FramePacer(Options options, Timing timing) : options_(options), timing_(std::move(timing)) {
    if (!timing_.sleep) timing_.sleep = [](Clock::duration d) { std::this_thread::sleep_for(d); };
}

bool FramePacer::capping() const { return options_.maxFps > 0 && (!options_.vsync || !vsyncHonoured_); }

double FramePacer::minFrameSeconds() const { return capping() ? 1.0 / options_.maxFps : 0.0; }

float FramePacer::NextFrame() {
    Clock::time_point now = timing_.now();
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(minFrameSeconds()));
    if (!started_) {
        started_ = true;
        lastStart_ = now;
        deadline_ = now + period;
        return 0;
    }
    if (capping() && now < deadline_) {
        timing_.sleep(deadline_ - now);
        now = timing_.now();
    }
    const Clock::duration frame = now - lastStart_;
    lastStart_ = now;
    // Keep the cap's phase while frames are on time; a late frame starts the count afresh
    // rather than letting the next ones catch up in a burst.
    deadline_ = deadline_ + period < now ? now + period : deadline_ + period;
    if (options_.vsync && vsyncHonoured_) ProbeVsync(frame);
    return std::chrono::duration<float>(frame).count();
}

void FramePacer::ProbeVsync(Clock::duration frame) {
    probedTime_ += frame;
    if (++probedFrames_ < probeFrames) return;
    const float refresh = options_.refreshRate > 0 ? options_.refreshRate : assumedRefreshRate;
    const double seconds = std::chrono::duration<double>(probedTime_).count();
    if (seconds * refresh * tooFastFactor < probedFrames_) {
        vsyncHonoured_ = false;
        deadline_ = lastStart_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(minFrameSeconds()));
        if (options_.maxFps > 0)
            Log::Info("window: the display does not pace vsync, frames capped at " + std::to_string(options_.maxFps) +
                      " a second");
    }
    probedFrames_ = 0;
    probedTime_ = {};
}

}  // namespace engine
