#pragma once
// World: owns every scene object of the running engine, calls the components' hooks in the
// engine's order, and carries out destruction, copying and scene clearing.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace engine {

class World {
public:
    World();
    World(const World&) = delete;
    ~World();

    // The world of the running engine.
    static World& current();
    static bool exists();

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& original, Transform* parent, bool keepWorld);

    void Destroy(SceneObject& object, float delay);
    void Destroy(Component& component, float delay);
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);

    // --- queries ---
    const std::vector<Transform*>& roots() const { return roots_; }
    std::size_t objectCount() const;
    // The first active object with that name, searching the hierarchy depth first.
    SceneObject* Find(std::string_view name) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Transform* root : roots_)
            if (auto* t = root->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* root : roots_) root->sceneObject().GetComponentsInChildren(out, includeInactive);
        return out;
    }

    RoutineScheduler& routines() { return routines_; }

    // --- building (see SceneBuild) ---
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // --- phases, called by the frame loop ---
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroys();  // due deferred and delayed destructions
    // Destroys every root object that does not survive scene loads.
    void ClearScene();
    // Destroys everything (engine shutdown).
    void Clear();
    void SendApplicationQuit();

private:
    friend class SceneObject;
    friend class Transform;
    friend class Component;

    struct PendingDestroy {
        Ref<Object> target;
        double dueTime;
        bool isObject;
    };

    void AttachComponent(SceneObject& object, std::unique_ptr<Component> component);
    void Wake(Component& component);
    // While a build is open, notes the object for waking when it ends; false otherwise.
    bool HoldWake(SceneObject& object);
    void RefreshActive(SceneObject& object);
    void BecomeActive(SceneObject& object);
    void BecomeInactive(SceneObject& object);
    void ComponentEnabledChanged(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void AddActive(Behaviour& behaviour);
    void RemoveActive(Behaviour& behaviour);
    void CompactActive();
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void Free(SceneObject& object);
    void AddRoot(Transform& t, int index = -1);
    void RemoveRoot(Transform& t);

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Behaviour*> active_;  // enabled behaviours on active objects, in enabling order
    bool activeHoles_ = false;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<std::unique_ptr<Component>> graveyard_;  // destroyed components freed at flush
    int buildDepth_ = 0;
    std::vector<Ref<SceneObject>> held_;  // objects that wake when the build ends, in order
    RoutineScheduler routines_;
};

}  // namespace engine
