#pragma once
// The six planes of a view volume, taken from a view-projection matrix in OpenGL clip space
// (x, y and z in −w … w), and the box test that visibility and culling share.

#include <array>

#include "engine/math/math.h"

namespace engine {

// The points p with Dot(normal, p) + distance ≥ 0 lie on the inner side.
struct Plane {
    Vector3 normal;
    float distance = 0;
    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
};

struct Frustum {
    // Left, right, bottom, top, near, far.
    std::array<Plane, 6> planes;

    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    // True when any part of the box may lie inside (conservative near the frustum's edges).
    bool Intersects(const Bounds& box) const;
    bool Contains(Vector3 point) const;
};

}  // namespace engine
