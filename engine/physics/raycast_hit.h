#pragma once
// What a ray cast or a sphere cast found.

#include "engine/math/math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;   // where the surface was met, in world space
    Vector3 normal;  // the surface normal there, facing the cast
    float distance = 0;  // how far the cast travelled along its direction
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any

    // The body's transform when the collider belongs to one, the collider's own otherwise.
    Transform* transform() const;
};

// How queries treat trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

}  // namespace engine
