#pragma once
// Component: a piece of state and behaviour attached to a scene object.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class SceneObject;
class Transform;
class World;

// Declares the copy hook every concrete component needs for Instantiate. Put it first in the
// class body; it leaves the class in its public section.
#define ENGINE_COMPONENT(Type)                                                          \
public:                                                                                 \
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
