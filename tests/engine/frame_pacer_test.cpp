#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/log.h"

namespace {

using namespace std::chrono_literals;
using Clock = engine::FramePacer::Clock;

// A clock that only moves when a frame does its work or the pacer sleeps.
struct FakeTime {
    Clock::time_point now{};
    Clock::duration slept{};
    int sleeps = 0;
    engine::FramePacer::Timing timing() {
        return {[this] { return now; }, [this](Clock::duration d) {
                    now += d;
                    slept += d;
                    ++sleeps;
                }};
    }
};

// Runs `frames` frames whose own work (update, draw, swap) takes `work` each; returns the
// seconds the frames took in all, as NextFrame reported them. The pacer's first frame has
// started already.
double RunFrames(engine::FramePacer& pacer, FakeTime& time, int frames, Clock::duration work) {
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        time.now += work;
        total += pacer.NextFrame();
    }
    return total;
}

}  // namespace

TEST(FramePacer, WithoutVsyncFramesAreCappedAndSlowFramesAreNotDelayed) {
    engine::Log::SetQuiet(true);
    FakeTime time;
    engine::FramePacer pacer({.vsync = false, .refreshRate = 0, .maxFps = 60}, time.timing());
    pacer.NextFrame();
    EXPECT_TRUE(pacer.capping());
    // Light frames of 2 ms are held to 60 a second.
    EXPECT_NEAR(RunFrames(pacer, time, 120, 2ms), 2.0, 1e-3);
    EXPECT_GT(time.sleeps, 100);

    // Frames that take longer than the cap's period are never slept after, and the late ones
    // do not make the next ones rush.
    const Clock::duration sleptBefore = time.slept;
    EXPECT_NEAR(RunFrames(pacer, time, 10, 25ms), 0.25, 1e-3);
    EXPECT_EQ(time.slept, sleptBefore);
    const double afterSlowFrames = RunFrames(pacer, time, 60, 1ms);
    EXPECT_NEAR(afterSlowFrames, 1.0, 1e-3);
}

TEST(FramePacer, AHonouredVsyncPacesAloneAndAnIgnoredOneFallsBackToTheCap) {
    engine::Log::SetQuiet(true);
    {
        // Swaps that wait for a 144 Hz display: the pacer never sleeps.
        FakeTime time;
        engine::FramePacer pacer({.vsync = true, .refreshRate = 144, .maxFps = 60}, time.timing());
        pacer.NextFrame();
        RunFrames(pacer, time, 300, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 144)));
        EXPECT_FALSE(pacer.capping());
        EXPECT_EQ(time.sleeps, 0);
    }
    {
        // Swaps that return at once although vsync was asked for.
        FakeTime time;
        engine::FramePacer pacer({.vsync = true, .refreshRate = 60, .maxFps = 60}, time.timing());
        pacer.NextFrame();
        RunFrames(pacer, time, 60, 1ms);
        EXPECT_TRUE(pacer.capping());
        EXPECT_NEAR(RunFrames(pacer, time, 60, 1ms), 1.0, 1e-3);
    }
}

TEST(FramePacer, NoCapLeavesFramesUnpaced) {
    FakeTime time;
    engine::FramePacer pacer({.vsync = false, .refreshRate = 0, .maxFps = 0}, time.timing());
    pacer.NextFrame();
    EXPECT_NEAR(RunFrames(pacer, time, 100, 1ms), 0.1, 1e-6);
    EXPECT_EQ(time.sleeps, 0);
    EXPECT_FALSE(pacer.capping());
}
