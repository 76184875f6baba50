/*
 * Stores a capsule's measurements within valid ranges, reports each change through ShapeChanged,
 * and describes the capsule in shape().
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::SetCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius_ = std::max(0.0f, value);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height_ = std::max(0.0f, value);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // An axis out of range moves to the nearest valid one: 5 becomes z, -1 becomes x.
    direction_ = std::clamp(axis, XAxis, ZAxis);
    ShapeChanged();
}

detail::ColliderShape CapsuleCollider::shape() const {
    detail::ColliderShape s;
    s.kind = detail::ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace engine
