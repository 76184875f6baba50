#pragma once
// The report of a collision between two solid colliders, as one of the two sides sees it.

#include <vector>

#include "engine/math/math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    // Points from the other collider towards this one, so that pushing the other body with
    // `-k * normal` throws it away from this side.
    Vector3 normal;
    float separation = 0;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other side's collider
    // The receiver's own collider that was touched: with a body, it may be any collider of the
    // body's objects (a child's volume reports to the body's object too).
    Collider* thisCollider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other side's body, if it has one
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
    // The other side's body transform when it has a body, its collider's transform otherwise.
    Transform& transform() const;
};

}  // namespace engine
