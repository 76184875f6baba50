#pragma once
// Ray casts, sphere casts and overlap tests against the simulation, collider by collider.

#include <cstdint>
#include <span>
#include <vector>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

#include "engine/physics/internal/physics_world.h"
#include "engine/physics/raycast_hit.h"

namespace engine::detail {

class PhysicsQueries {
public:
    struct Filter {
        int layerMask = ~0;
        bool triggers = false;
        // Every collider of these bodies is passed over before any shape is tested.
        std::span<const Rigidbody* const> ignoredBodies;

        // Whether the collider may be reported.
        bool Accepts(const ColliderProxy* proxy) const;
        // Whether anything of the Bullet object may be reported, leaving out the colliders marked
        // with the query stamp `passed` when it is not 0: it is worth testing its shapes.
        bool MayAccept(const ObjectTag* tag, std::uint64_t passed = 0) const;
    };

    // The nearest hit along the ray (radius 0) or of a sphere swept along it.
    static bool Cast(PhysicsWorld& world, Vector3 origin, float radius, Vector3 direction, float maxDistance,
                     Filter filter, RaycastHit& hit);
    // Marks every accepted collider that touches the volume (`strict`: that overlaps it) with the
    // returned query stamp, and appends each once to `out` when it is given.
    static std::uint64_t Overlap(PhysicsWorld& world, const btCollisionShape& shape, const btTransform& pose,
                                 Filter filter, bool strict, std::vector<Collider*>* out);
};

}  // namespace engine::detail
