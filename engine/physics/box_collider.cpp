/*
 * Stores a box's centre and size, reports each change through ShapeChanged, and describes the box
 * in shape().
 */
#include "engine/physics/box_collider.h"

#include <cmath>

namespace engine {

void BoxCollider::SetCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 value) {
    // Negative edges are mirrored: -2 becomes 2.
    size_ = Vector3(std::fabs(value.x), std::fabs(value.y), std::fabs(value.z));
    ShapeChanged();
}

detail::ColliderShape BoxCollider::shape() const {
    detail::ColliderShape s;
    s.kind = detail::ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

}  // namespace engine
