/*
 * Keeps a body's settings, motion and pending forces, and tells the physics world when they matter
 * to it. Enabling registers the body if a module runs; disabling or destroying removes it through
 * the proxy. Mass, kinematic and constraint changes are announced at once, while drag and forces
 * are only stored here.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/physics.h"

namespace engine {

// Pending forces and torques are not copied, and proxy_ stays null, so the copy is not mistaken
// for a registered body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), mass_(other.mass_), drag_(other.drag_), angularDrag_(other.angularDrag_),
      isKinematic_(other.isKinematic_), useGravity_(other.useGravity_), constraints_(other.constraints_),
      velocity_(other.velocity_), angularVelocity_(other.angularVelocity_) {}

Rigidbody::~Rigidbody() {
    if (proxy_) proxy_->world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (Physics* physics = Physics::current()) physics->world().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (proxy_) proxy_->world->RemoveBody(*this);
}

void Rigidbody::SettingsChanged() {
    if (proxy_) proxy_->world->BodySettingsChanged(*this);
}

void Rigidbody::SetMass(float value) {
    // Zero comes first so that NaN also ends up as 0, since std::max returns its first argument
    // when the comparison fails.
    mass_ = std::max(0.0f, value);
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    SettingsChanged();
}

void Rigidbody::SetDrag(float value) { drag_ = std::max(0.0f, value); }
void Rigidbody::SetAngularDrag(float value) { angularDrag_ = std::max(0.0f, value); }

void Rigidbody::SetConstraints(int flags) {
    // Drops bits that name no axis.
    constraints_ = flags & RigidbodyConstraints::FreezeAll;
    SettingsChanged();
}

// Calls add up within each mode: two forces of 3 along x leave 6.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: acceleration_ += force; break;
        case ForceMode::Impulse: impulse_ += force; break;
        case ForceMode::VelocityChange: velocityChange_ += force; break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: torque_ += torque; break;
        case ForceMode::Acceleration: angularAcceleration_ += torque; break;
        case ForceMode::Impulse: angularImpulse_ += torque; break;
        case ForceMode::VelocityChange: angularVelocityChange_ += torque; break;
    }
}

Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::SetPosition(Vector3 value) { transform().SetPosition(value); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetRotation(Quaternion value) { transform().SetRotation(value); }

}  // namespace engine
