/*
 * Stores a sphere's unscaled centre and radius, announces changes through ShapeChanged and
 * describes them as a ColliderShape; ShapeBuilder applies the object's scale later.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

namespace engine {

void SphereCollider::SetCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    radius_ = std::max(0.0f, value);
    ShapeChanged();
}

detail::ColliderShape SphereCollider::shape() const {
    detail::ColliderShape s;
    s.kind = detail::ColliderShape::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

}  // namespace engine
