#pragma once
// Rigidbody: makes its object a simulated body. Every collider on the object and on the
// objects below it (down to the next body) belongs to it and moves with it.
//
// Each physics step: gravity (when used) and the forces added since the last step change the
// velocity, then drag slows it, `v *= 1 / (1 + dt * drag)` (an infinite drag stops the body
// from drifting; contacts still push it apart from what it overlaps), frozen axes keep their
// value, the solver resolves contacts, and the body moves. The new placement is written to
// the object's transform after the step. Writing the transform (or `SetPosition`,
// `SetRotation`) teleports the body and keeps its velocity. Bodies never fall asleep.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

namespace detail {
class PhysicsWorld;
struct BodyProxy;
}  // namespace detail

enum class ForceMode {
    Force,           // mass × distance / time², applied over the step
    Acceleration,    // distance / time², applied over the step regardless of mass
    Impulse,         // mass × distance / time, applied at once
    VelocityChange,  // distance / time, applied at once regardless of mass
};

// Axes a body may not move along or turn about (world axes), combined with `|`.
struct RigidbodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 1 << 1,
        FreezePositionY = 1 << 2,
        FreezePositionZ = 1 << 3,
        FreezeRotationX = 1 << 4,
        FreezeRotationY = 1 << 5,
        FreezeRotationZ = 1 << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};

class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    // A copy takes the settings and the current motion, and makes its own physics body.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // --- body ---
    float mass() const { return mass_; }
    void SetMass(float value);
    // A kinematic body is moved only by its transform; it pushes others but nothing moves it.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }  // off unless asked for
    void SetUseGravity(bool value) { useGravity_ = value; }
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);

    // --- motion ---
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 value) { velocity_ = value; }
    // Radians per second about each world axis.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 value) { angularVelocity_ = value; }
    // Takes effect in the next physics step.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // --- placement (the object's world placement; setting it teleports the body) ---
    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld;
    void SettingsChanged();

    detail::BodyProxy* proxy_ = nullptr;  // set while the physics module knows this body
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = false;
    int constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    // Added since the last step, by kind.
    Vector3 force_, acceleration_, impulse_, velocityChange_;
    Vector3 torque_, angularAcceleration_, angularImpulse_, angularVelocityChange_;
};

}  // namespace engine
