/*
 * Drives coroutine routines through whole engine frames and checks when they resume, how they nest
 * and what ends them. A routine runs at once up to its first wait, then rests until a Step reaches
 * the phase it waits for, and the journal keeps the order in which routines went on. Host marks
 * the current phase in its update callbacks and its routines read that mark, so the entries prove
 * the phase. The last tests do without a scene object: a plain struct holds a RoutineOwner, and
 * its routines end with the struct or with the engine.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Journal;
using Lines = std::vector<std::string>;

namespace {

// Journals the phase that each of its routines resumes in.
struct Host : Behaviour {
    ENGINE_COMPONENT(Host)
    std::string phase = "none";

    // The phase is read after the wait, so each entry names the callback that ran last before the
    // routine resumed.
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame{};
            Journal().push_back("frame@" + phase);
        }
    }
    Routine Fixed(int count) {
        for (int i = 0; i < count; ++i) {
            co_await NextFixedStep{};
            Journal().push_back("fixed@" + phase);
        }
    }
    Routine End() {
        co_await EndOfFrame{};
        Journal().push_back("end@" + phase);
    }
    Routine Inner() {
        Journal().push_back("inner begins");
        co_await NextFrame{};
        Journal().push_back("inner ends");
    }
    // Awaiting another routine suspends this one until that one has returned, so "outer ends"
    // can't come before "inner ends".
    Routine Outer() {
        Journal().push_back("outer begins");
        co_await Inner();
        Journal().push_back("outer ends");
    }
    Routine Scaled(float s) {
        co_await WaitSeconds{s};
        Journal().push_back("scaled");
    }
    Routine Real(float s) {
        co_await WaitRealSeconds{s};
        Journal().push_back("real");
    }
    // Has no end of its own, so a running count that drops must come from a stop, a deactivation
    // or a destroyed owner.
    Routine Forever() {
        while (true) co_await NextFixedStep{};
    }
    // Waits first, so that the exception is raised while the engine resumes the routine and not
    // inside StartRoutine.
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }

protected:
    void FixedUpdate() override { phase = "fixed"; }
    void Update() override { phase = "update"; }
    void LateUpdate() override { phase = "late"; }
};

}  // namespace

TEST_F(EngineTest, RoutinesResumeInThePhaseTheyWaitFor) {
    // One fixed step per frame of 1/60 s, so that Fixed(1) can finish within a single Step.
    Time::fixedDeltaTime = 1.0f / 60.0f;
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    // After a whole frame the phase reads "late", so a frame waiter resumed ahead of Update would
    // journal a different phase and fail the check.
    engine.Step();
    Journal().clear();
    host.StartRoutine(host.Frames(2));
    host.StartRoutine(host.Fixed(1));
    host.StartRoutine(host.End());
    engine.Step();
    // Fixed step waiters go on after the fixed updates, frame waiters after the updates and
    // end-of-frame waiters after the late updates.
    EXPECT_EQ(Journal(), (Lines{"fixed@fixed", "frame@update", "end@late"}));
    Journal().clear();
    // Only Frames(2) has a wait left; the other two finished in the step before.
    engine.Step();
    EXPECT_EQ(Journal(), (Lines{"frame@update"}));
    EXPECT_EQ(host.runningRoutineCount(), 0);
}

TEST_F(EngineTest, AWaitForTheNextFrameStartedDuringTheFrameWaitsAWholeFrame) {
    struct Starter : Behaviour {
        ENGINE_COMPONENT(Starter)
        Host* host = nullptr;
        bool done = false;
        // The start falls inside the update phase, just before this frame's waiters go on; the new
        // routine must not be swept up with them.
        void Update() override {
            if (!done) host->StartRoutine(host->Frames(1));
            done = true;
        }
    };
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    auto& starter = SceneObject::Create("starter").AddComponent<Starter>();
    starter.host = &host;
    engine.Step();
    EXPECT_TRUE(Journal().empty());
    engine.Step();
    EXPECT_EQ(Journal(), (Lines{"frame@update"}));
}

TEST_F(EngineTest, ARoutineAwaitsAnother) {
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    host.StartRoutine(host.Outer());
    EXPECT_EQ(Journal(), (Lines{"outer begins", "inner begins"})) << "both run at once up to the first wait";
    // One Step is enough for both: Inner finishes after its wait and Outer goes on within the same
    // frame.
    engine.Step();
    EXPECT_EQ(Journal(), (Lines{"outer begins", "inner begins", "inner ends", "outer ends"}));
    EXPECT_EQ(host.runningRoutineCount(), 0);
}

TEST_F(EngineTest, TimeScaleZeroHoldsScaledWaitsAndFixedStepsButNotRealWaits) {
    // With frames of 1/60 s a fixed step falls due every second frame.
    Time::fixedDeltaTime = 1.0f / 30.0f;
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    engine.Step();
    Journal().clear();
    host.StartRoutine(host.Scaled(0.1f));
    host.StartRoutine(host.Real(0.1f));
    host.StartRoutine(host.Fixed(1));
    Time::timeScale = 0;
    // Twelve frames are about 0.2 s, past the real wait of 0.1 s, while scaled time gains nothing
    // and no fixed step falls due.
    engine.StepFrames(12);
    EXPECT_EQ(Journal(), (Lines{"real"}));
    Time::timeScale = 1;
    // Eight frames are about 0.13 s of scaled time. The fixed step comes within the first few, the
    // scaled wait of 0.1 s ends only after about six, hence the order.
    engine.StepFrames(8);
    EXPECT_EQ(Journal(), (Lines{"real", "fixed@fixed", "scaled"}));
}

TEST_F(EngineTest, RoutinesStopByNameAllOrWithTheirOwner) {
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    host.StartRoutine("a", host.Forever());
    host.StartRoutine("b", host.Forever());
    RoutineHandle c = host.StartRoutine("c", host.Forever());
    EXPECT_EQ(host.runningRoutineCount(), 3);
    host.StopRoutine("a");
    EXPECT_FALSE(host.IsRoutineRunning("a"));
    EXPECT_TRUE(host.IsRoutineRunning("b"));
    host.StopRoutine(c);
    EXPECT_FALSE(c.running());
    // "b" must outlast the stopping of its neighbours and keep waiting through these frames.
    engine.StepFrames(3);
    EXPECT_EQ(host.runningRoutineCount(), 1);

    // Deactivating ends them for good; showing the object again does not bring them back.
    host.sceneObject().SetActive(false);
    EXPECT_EQ(host.runningRoutineCount(), 0);
    EXPECT_FALSE(host.StartRoutine(host.Forever())) << "an inactive owner starts nothing";
    host.sceneObject().SetActive(true);
    engine.StepFrames(3);
    EXPECT_EQ(host.runningRoutineCount(), 0);

    host.StartRoutine(host.Forever());
    host.StopAllRoutines();
    EXPECT_EQ(host.runningRoutineCount(), 0);
}

TEST_F(EngineTest, DestroyingTheOwnerEndsItsRoutines) {
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    host.StartRoutine(host.Forever());
    host.StartRoutine(host.Frames(100));
    // A destroyed host can't be asked for its count, so the check goes to the world's routines,
    // where no wait may be left behind.
    Destroy(host.sceneObject());
    engine.StepFrames(3);
    EXPECT_EQ(engine.world().routines().waitingCount(), 0u);
}

TEST_F(EngineTest, AnErrorEndsOnlyTheRoutineThatRaisedIt) {
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    host.StartRoutine(host.Throws());
    host.StartRoutine(host.Frames(2));
    // The throw comes in the first frame; the second journal entry shows that the other routine
    // went on after it.
    engine.StepFrames(3);
    EXPECT_EQ(Journal(), (Lines{"frame@update", "frame@update"}));
    EXPECT_EQ(host.runningRoutineCount(), 0);
}

TEST_F(EngineTest, ARoutineCanStopItselfAndItsOwner) {
    struct SelfStopper : Behaviour {
        ENGINE_COMPONENT(SelfStopper)
        Routine Run() {
            co_await NextFrame{};
            // Stopping does not unwind a coroutine that is running: the body goes on to its next
            // co_await and is never resumed from there.
            StopAllRoutines();
            Journal().push_back("after stop");  // runs up to the next wait
            co_await NextFrame{};
            Journal().push_back("never");
        }
    };
    auto& s = SceneObject::Create("s").AddComponent<SelfStopper>();
    s.StartRoutine(s.Run());
    engine.StepFrames(3);
    EXPECT_EQ(Journal(), (Lines{"after stop"}));
    EXPECT_EQ(s.runningRoutineCount(), 0);
}

namespace {
// A plain object (no scene object) that runs a routine on itself, as a level change or a web
// connection does.
struct Countdown {
    int ticks = 0;
    // Ends its routines when it is destroyed, which ties Tick, a member coroutine that uses the
    // object, to the object's life.
    engine::RoutineOwner routines;

    Routine Tick() {
        while (true) {
            co_await NextFrame{};
            ++ticks;  // reads `this`: must never resume once the object is gone
        }
    }
};
}  // namespace

TEST_F(EngineTest, APlainObjectsRoutinesEndWithIt) {
    auto countdown = std::make_unique<Countdown>();
    RoutineHandle handle = countdown->routines.Start("tick", countdown->Tick());
    engine.StepFrames(3);
    EXPECT_EQ(countdown->ticks, 3);
    EXPECT_TRUE(countdown->routines.IsRunning("tick"));

    // A copy of the object does not take its routines.
    Countdown copy = *countdown;
    EXPECT_EQ(copy.routines.runningCount(), 0);

    countdown.reset();
    EXPECT_FALSE(handle.running());
    engine.StepFrames(3);  // under the address sanitizer a resumed routine would read freed memory
    EXPECT_EQ(engine.world().routines().waitingCount(), 0u);
}

// A plain TEST, since the fixture brings an engine of its own and this case needs a time without
// one.
TEST(RoutineOwner, OutlivesTheEngineAndServesTheNextOne) {
    engine::Log::SetQuiet(true);
    Countdown countdown;
    {
        Engine first;
        countdown.routines.Start(countdown.Tick());
        first.StepFrames(2);
    }
    EXPECT_EQ(countdown.routines.runningCount(), 0) << "the engine's end ends its routines";
    EXPECT_FALSE(countdown.routines.Start(countdown.Tick())) << "nothing runs without an engine";

    Engine second;
    countdown.routines.Start(countdown.Tick());
    second.StepFrames(2);
    // Two ticks under each engine. The count lives in the object and so carries over, and the
    // refused Start added nothing.
    EXPECT_EQ(countdown.ticks, 4);
}
