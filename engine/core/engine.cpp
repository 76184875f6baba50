/*
 * Drives the game one frame at a time: Step advances the clocks, runs as many fixed steps as the
 * accumulated game time pays for, then the once-per-frame phases and any pending scene load. The
 * clocks are shared through Time, so they are set before the phases that depend on them. A global
 * pointer, set by the constructor and cleared by the destructor, backs current().
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace engine {

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(EngineConfig config) : config_(config) {
    assert(!currentEngine && "only one engine runs at a time");
    currentEngine = this;
    Time::Reset();
    if (config_.seed) Random::InitState(*config_.seed);
}

Engine::~Engine() {
    // However the run ends (a closed window, the last frame, an error), the game hears of it.
    SendQuit();
    // Cleared while the modules and the current-engine pointer still exist, so code that runs
    // during the teardown can reach both.
    world_.Clear();
    modules_.clear();
    currentEngine = nullptr;
}

Engine& Engine::current() {
    assert(currentEngine && "no engine is running");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::Step(std::optional<float> realSeconds) {
    float real = std::max(0.0f, realSeconds.value_or(config_.frameTime));
    ++Time::frameCount;
    Time::unscaledDeltaTime = real;
    Time::unscaledTime += real;
    Time::realtimeSinceStartup += real;
    // The cap applies before scaling and only to game time; the unscaled clocks above take the
    // full real time.
    const float dt = std::min(real, Time::maximumDeltaTime) * Time::timeScale;
    // Taken now because each fixed step overwrites Time::time.
    const double frameEnd = Time::time + dt;

    for (auto& m : modules_) m->PollInput();

    // Physics steps catch up with game time; a frame runs at most a few, dropping the rest.
    fixedAccumulator_ += dt;
    int steps = 0;
    const double step = Time::fixedDeltaTime;
    // The small tolerance keeps rounding from delaying a step that is due. With a step of 0.02 and
    // 0.05 accumulated, two steps run and 0.01 carries over.
    while (step > 0 && fixedAccumulator_ + 1e-7 >= step && steps < config_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        FixedStep();
        ++steps;
    }
    // At the limit, at most one step of backlog survives: 0.3 accumulated at 0.02 a step leaves
    // 0.14 after eight steps, cut to 0.02.
    if (steps == config_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    Time::time = frameEnd;
    Time::deltaTime = dt;
    Time::timeSinceLevelLoad = Time::time - Time::levelLoadTime;

    world_.RunStarts();
    world_.RunUpdates();
    world_.routines().RunFrame();
    world_.RunLateUpdates();
    for (auto& m : modules_) m->Draw();
    world_.routines().RunEndOfFrame();
    world_.FlushDestroys();

    if (scenes_.loadPending()) {
        for (auto& m : modules_) m->BeforeSceneLoad();
        world_.ClearScene();
        // Set before the new scene is applied, so code run by the load already sees a level time
        // of zero.
        Time::levelLoadTime = Time::time;
        Time::timeSinceLevelLoad = 0;
        scenes_.ApplyPending();
        for (auto& m : modules_) m->AfterSceneLoad();
    }
    for (auto& m : modules_) m->AfterFrame();
}

void Engine::FixedStep() {
    Time::inFixedStep = true;
    Time::fixedTime += Time::fixedDeltaTime;
    const double frameTime = Time::time;
    // During a fixed step, the ordinary time and delta read as the fixed clock's; Step puts the
    // frame's values back afterwards.
    Time::time = Time::fixedTime;
    Time::deltaTime = Time::fixedDeltaTime;

    world_.RunStarts();
    world_.RunFixedUpdates();
    world_.routines().RunFixedStep();
    for (auto& m : modules_) m->PhysicsStep(Time::fixedDeltaTime);

    Time::time = std::max(frameTime, Time::time);
    Time::inFixedStep = false;
}

void Engine::StepFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Step();
}

void Engine::Quit() {
    SendQuit();
    quitRequested_ = true;
}

void Engine::SendQuit() {
    if (quitSent_) return;
    // Set before sending, so a handler that calls Quit does not send the notification again.
    quitSent_ = true;
    world_.SendApplicationQuit();
}

}  // namespace engine
