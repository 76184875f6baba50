#pragma once
// Shared set-up of the physics tests: a headless engine that runs one physics step of 1/30 s
// per frame with the physics module, and a behaviour that writes down what it hears.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/expect_near.h"

namespace physics_test {

using namespace engine;

inline constexpr float dt = 1.0f / 30.0f;

// Writes down every contact report as "enter <other object>", "stay …", "exit …", "collision …",
// and beside it the object of the receiver's own collider that the report is about.
class ContactLog : public Behaviour {
    ENGINE_COMPONENT(ContactLog)
public:
    std::vector<std::string> events;
    std::vector<std::string> touched;
    std::vector<Collision> collisions;
    std::function<void(Collider&)> onEnter, onStay;
    std::function<void(const Collision&)> onCollision;

    int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }

protected:
    void OnTriggerEnter(Collider& other) override {
        Record("enter " + other.name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override {
        Record("stay " + other.name());
        if (onStay) onStay(other);
    }
    void OnTriggerExit(Collider& other) override { Record("exit " + other.name()); }
    void OnCollisionEnter(const Collision& collision) override {
        Record("collision " + collision.collider->name());
        collisions.push_back(collision);
        if (onCollision) onCollision(collision);
    }

private:
    void Record(std::string event) {
        events.push_back(std::move(event));
        const Collider* own = Physics::touchedCollider();
        touched.push_back(own ? own->name() : "none");
    }
};

// One engine with physics; build a scene on it and step it. One exists at a time.
class PhysicsScene {
public:
    PhysicsScene() : engine_(Config()) {
        Time::fixedDeltaTime = dt;
        engine_.AddModule(std::make_unique<Physics>());
    }

    static EngineConfig Config() {  // one physics step per frame
        EngineConfig config;
        config.frameTime = dt;
        return config;
    }

    void Step(int frames = 1) { engine_.StepFrames(frames); }

    static SceneObject& Object(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        SceneObject& o = SceneObject::Create(name, parent);
        o.transform().SetPosition(position);
        return o;
    }
    static SphereCollider& Sphere(SceneObject& o, float radius, bool trigger = false) {
        auto& c = o.AddComponent<SphereCollider>();
        c.SetRadius(radius);
        c.SetIsTrigger(trigger);
        return c;
    }
    static BoxCollider& Box(SceneObject& o, Vector3 size, bool trigger = false) {
        auto& c = o.AddComponent<BoxCollider>();
        c.SetSize(size);
        c.SetIsTrigger(trigger);
        return c;
    }
    static Rigidbody& Body(SceneObject& o, float drag = 0) {
        auto& b = o.AddComponent<Rigidbody>();
        b.SetDrag(drag);
        return b;
    }

private:
    Engine engine_;
};

}  // namespace physics_test
