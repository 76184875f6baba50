#pragma once
// SceneObject: a named node of the scene with a transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class SceneObject final : public Object {
public:
    // Creates an active object in the current world, at the origin of `parent` (or the scene root).
    static SceneObject& Create(std::string name = "SceneObject", Transform* parent = nullptr);

    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    // --- layer (0..31, used by physics and cameras) ---
    int layer() const { return layer_; }
    void SetLayer(int layer);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // --- activation ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // --- components ---
    // Adds a component of type T. While the object is active (and no SceneBuild is open) its
    // Awake and OnEnable run before this returns.
    template <AddableComponent T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Adds a component by its registered full type name ("Stage.Cell.Electro"); null if unknown.
    Component* AddComponent(std::string_view fullTypeName);

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (c && !c->isDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (c && !c->isDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth first, this object included; inactive objects only when asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (Transform* child : transform_.children())
            child->sceneObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object first, then up through the parents.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            const SceneObject& o = t->sceneObject();
            if (!includeInactive && !o.activeInHierarchy_) continue;
            if (auto* c = o.GetComponent<T>()) return c;
        }
        return nullptr;
    }

    // Every attached component in the order they were added (destroyed ones excluded).
    std::vector<Component*> components() const;

    // --- life ---
    bool isDestroying() const { return destroying_; }
    // Kept when a scene is loaded (for root objects).
    bool survivesSceneLoad() const { return survivesSceneLoad_; }

private:
    friend class World;
    friend class Transform;
    friend void KeepOnSceneLoad(SceneObject& object);
    SceneObject(World& world, std::string name);
    SceneObject(World& world, const SceneObject& original);  // a copy without components

    void Attach(std::unique_ptr<Component> component);

    World* world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool survivesSceneLoad_ = false;
    bool wakeHeld_ = false;  // listed to wake when the open build ends
    int slot_ = -1;  // index in the world's object list
};

// --- Component helpers that forward to the object ---
template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponents() const { return owner_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}

// --- creation and destruction in the current world ---

// A deep copy of a live tree with every component's current state. Refs inside the tree point
// at the copies; Refs outside it are kept; what else a component holds is its own to remap in
// OnCopied (see Component). Without a parent the copy is a scene root. With `keepWorld` the
// copy takes the original's world placement, otherwise its local values under the new parent.
// The copy's Awake and OnEnable run before this returns when it is active in the hierarchy
// (when a SceneBuild is open, when it ends); a copy of an inactive tree is inactive.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr, bool keepWorld = false);
SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Copies the tree of a component's object and returns the copy's counterpart of the component.
template <class T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, Transform* parent = nullptr, bool keepWorld = false) {
    const SceneObject& source = original.sceneObject();
    SceneObject& copy = Instantiate(source, parent, keepWorld);
    auto originals = source.components();
    auto copies = copy.components();
    for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i)
        if (originals[i] == &original) return static_cast<T&>(*copies[i]);
    return *copy.GetComponent<T>();
}

// Destroys at the end of the frame, or `delay` seconds of game time later.
void Destroy(SceneObject& object, float delay = 0.0f);
void Destroy(Component& component, float delay = 0.0f);
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);
void KeepOnSceneLoad(SceneObject& object);

}  // namespace engine
