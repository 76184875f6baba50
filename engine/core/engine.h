#pragma once
// Engine: the frame loop. One engine runs at a time; it owns the world, the scenes and the
// platform modules (window, physics, drawing, input, sound) that plug into the loop.
//
// Frame order: input poll → fixed steps (fixed updates, routines waiting for a fixed step,
// physics step with its contact callbacks) → updates → routines waiting for a frame or for
// time → late updates → drawing → routines waiting for the end of the frame → deferred
// destroys → a pending scene load.

#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace engine {

// A platform piece that plugs into the frame loop. Every hook is optional.
class Module {
public:
    virtual ~Module() = default;
    virtual void PollInput() {}
    virtual void PhysicsStep(float dt) { (void)dt; }
    virtual void Draw() {}
    virtual void AfterFrame() {}
    virtual void BeforeSceneLoad() {}
    virtual void AfterSceneLoad() {}
};

struct EngineConfig {
    // Headless: no window, no GL, no audio device; every frame lasts `frameTime`.
    bool headless = true;
    float frameTime = 1.0f / 60.0f;
    std::optional<std::uint32_t> seed;  // the shared generator's seed; the clock's otherwise
    int maxFixedStepsPerFrame = 8;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    ~Engine();

    static Engine& current();
    static bool exists();

    const EngineConfig& config() const { return config_; }
    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }

    // --- modules ---
    template <class T> T& AddModule(std::unique_ptr<T> module) {
        T& ref = *module;
        modules_.push_back(std::move(module));
        return ref;
    }
    template <class T> T* GetModule() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    // --- running ---
    // One frame that lasted `realSeconds` of real time (the configured frame time by default).
    void Step(std::optional<float> realSeconds = std::nullopt);
    void StepFrames(int count);
    // Sends the application-quit notification and asks the loop to end. An engine that ends
    // without being asked to quit sends the notification as it goes, so it is sent exactly
    // once on every way out.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

private:
    void FixedStep();
    void SendQuit();

    EngineConfig config_;
    World world_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<Module>> modules_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool quitSent_ = false;
};

}  // namespace engine
