#pragma once
// Collider: the base of every collision volume. A collider on an object with a Rigidbody, or
// below one in the hierarchy, belongs to that body and moves with it; without a body above it
// the collider is static (it may still be moved by its transform). The volume follows its
// object's placement and scale. A trigger collider lets bodies pass and reports trigger enter,
// stay and exit; a solid one blocks bodies and reports collision enter.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics/physics_mesh_data.h"

namespace engine {

class Rigidbody;

namespace detail {
class PhysicsWorld;
struct ColliderProxy;

// A collider's volume in its object's local space, before the object's scale.
struct ColliderShape {
    enum class Kind { Sphere, Capsule, Box, Mesh };
    Kind kind = Kind::Sphere;
    Vector3 center;
    float radius = 0;
    float height = 0;   // capsule: end to end, caps included
    int direction = 1;  // capsule axis: 0 = x, 1 = y, 2 = z
    Vector3 size;       // box: edge lengths
    std::shared_ptr<const PhysicsMeshData> mesh;
    std::uint64_t meshRevision = 0;  // grows with every mesh assignment
};
}  // namespace detail

class Collider : public Component {
public:
    Collider() = default;
    // A copy takes the settings but makes its own physics objects once it is enabled.
    Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}
    ~Collider() override;

    // --- settings ---
    bool isTrigger() const { return isTrigger_; }
    // Switching a live collider ends, without reports, its contacts with solid colliders and
    // starts those of the other kind from the next physics step; its trigger pairs go on.
    void SetIsTrigger(bool value);

    // --- placement ---
    // The body this collider belongs to: the nearest enabled Rigidbody on its object or above.
    Rigidbody* attachedRigidbody() const;
    // The world-space box that holds the volume.
    Bounds bounds() const;

    // The volume's description, read by the physics module.
    virtual detail::ColliderShape shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Rebuilds the physics volume after a change of the subclass's parameters.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorld;

    detail::ColliderProxy* proxy_ = nullptr;  // set while the physics module knows this collider
    bool isTrigger_ = false;
};

}  // namespace engine
