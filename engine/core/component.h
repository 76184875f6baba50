#pragma once
// Component: a piece of state and behaviour attached to a scene object.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;

// A component type that can be added to objects: concrete, with its own ENGINE_COMPONENT.
template <class T>
concept AddableComponent = std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                           std::is_same_v<typename T::EngineComponentType, T>;

class SceneObject;
class Transform;
class World;

// Declares the copy every concrete component needs for Instantiate. Put it first in the class
// body of every component type that is added to objects, derived ones included: it leaves the
// class in its public section. A type that lacks it (and would be copied as its base class)
// cannot be added: AddComponent and ComponentRegistry::Register refuse it at compile time.
#define ENGINE_COMPONENT(Type)                                                          \
public:                                                                                 \
    using EngineComponentType = Type;                                                   \
    std::unique_ptr<::engine::Component> Clone() const override {                       \
        return std::make_unique<Type>(*this);                                           \
    }

class Component : public Object {
public:
    Component() = default;
    // A copy carries the component's state but none of its engine life: it is not attached,
    // awake or enabled until the engine attaches it.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    // --- switching on and off ---
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the hierarchy, and not yet destroyed.
    bool isActiveAndEnabled() const { return enabledState_; }

    // --- sibling components ---
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // A copy of this component (the most-derived type), made by ENGINE_COMPONENT.
    virtual std::unique_ptr<Component> Clone() const = 0;

    // True once the component (or its object) has been destroyed or is marked for destruction.
    bool isDestroying() const { return destroying_; }

protected:
    // --- life, called by the engine ---
    // Awake runs once, the first time the object is active in the hierarchy (enabled or not);
    // OnEnable and OnDisable follow `isActiveAndEnabled`; OnDestroy runs once for an awoken
    // component when it or its object is destroyed.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // --- copies (Instantiate) ---
    // A copy is made with the component's copy constructor while the whole tree is copied.
    // Remapped by the engine: every Ref (also inside containers and inside lambdas that capture
    // it by value) that points into the copied tree points at the copy's counterpart; Refs out
    // of the tree keep their target. Not remapped: raw pointers and references (to objects,
    // components or owned helpers), `this` captured by lambdas, and objects the component owns
    // through unique_ptr, which its copy constructor must copy itself. Sets and maps keyed by
    // Refs must be rebuilt (their order no longer holds). OnCopied runs on every copy once the
    // whole tree exists, before any of it wakes, so that a component can fix such state with
    // `clones.Remap(pointer)`.
    virtual void OnCopied(const CloneMap& clones) { (void)clones; }

private:
    friend class World;
    friend class SceneObject;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;
    bool destroying_ = false;
};

}  // namespace engine
