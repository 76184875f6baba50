#pragma once
// Ray casts, sphere casts and overlap tests against the simulation, collider by collider.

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
        bool Accepts(const ColliderProxy* proxy) const;
    };

    // The nearest hit along the ray (radius 0) or of a sphere swept along it.
    static bool Cast(PhysicsWorld& world, Vector3 origin, float radius, Vector3 direction, float maxDistance,
                     Filter filter, RaycastHit& hit);
    // Every accepted collider that touches the volume (`strict`: that overlaps it), each once.
    static void Overlap(PhysicsWorld& world, const btCollisionShape& shape, const btTransform& pose, Filter filter,
                        bool strict, std::vector<ColliderProxy*>& out);
};

}  // namespace engine::detail
