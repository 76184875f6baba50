#pragma once
// Behaviour: a component with per-frame, per-step and contact hooks, and routines.

#include <string>
#include <string_view>

#include "engine/core/callback_guard.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class Collider;
struct Collision;
namespace detail {
struct BehaviourHooks;
}

class Behaviour : public Component {
public:
    Behaviour() = default;
    // A copy takes neither the routines nor the engine life (started, updated) of the original.
    Behaviour(const Behaviour& other) : Component(other) {}

    // --- routines ---
    // Starts a routine owned by this behaviour: it runs at once up to its first wait. A routine
    // of an inactive behaviour does not start (the handle is empty). Deactivating or destroying
    // the owner ends its routines; they do not resume when it is shown again.
    RoutineHandle StartRoutine(Routine routine) { return StartRoutine(std::string(), std::move(routine)); }
    RoutineHandle StartRoutine(std::string name, Routine routine);
    void StopRoutine(std::string_view name) { routines_.Stop(name); }
    void StopRoutine(const RoutineHandle& handle) { routines_.Stop(handle); }
    void StopAllRoutines() { routines_.StopAll(); }
    bool IsRoutineRunning(std::string_view name) const { return routines_.IsRunning(name); }
    int runningRoutineCount() const { return routines_.runningCount(); }

protected:
    // --- hooks, called by the engine ---
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend struct detail::BehaviourHooks;

    RoutineOwner routines_;
    bool started_ = false;
    bool startPending_ = false;
    int activeSlot_ = -1;  // index in the world's list of enabled behaviours
};

namespace detail {
// The entry points other engine modules (physics) use to deliver contact notifications; each
// runs guarded, like every engine callback.
struct BehaviourHooks {
    static void TriggerEnter(Behaviour& b, Collider& c) {
        RunGuarded(b, "OnTriggerEnter", [&] { b.OnTriggerEnter(c); });
    }
    static void TriggerStay(Behaviour& b, Collider& c) {
        RunGuarded(b, "OnTriggerStay", [&] { b.OnTriggerStay(c); });
    }
    static void TriggerExit(Behaviour& b, Collider& c) {
        RunGuarded(b, "OnTriggerExit", [&] { b.OnTriggerExit(c); });
    }
    static void CollisionEnter(Behaviour& b, const Collision& c) {
        RunGuarded(b, "OnCollisionEnter", [&] { b.OnCollisionEnter(c); });
    }
};
}  // namespace detail

}  // namespace engine
