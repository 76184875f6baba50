#include "engine/camera/frustum.h"

#include <cmath>

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& viewProjection) {
    // Each plane is a sum or difference of the matrix's fourth row and one other row.
    const glm::mat4& m = viewProjection;
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        glm::vec3 n(raw[i]);
        float length = glm::length(n);
        if (length > 0) f.planes[static_cast<std::size_t>(i)] = {Vector3(n / length), raw[i].w / length};
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& p : planes) {
        // The box corner farthest along the plane's normal.
        float reach = std::fabs(p.normal.x) * box.extents.x + std::fabs(p.normal.y) * box.extents.y +
                      std::fabs(p.normal.z) * box.extents.z;
        if (p.GetDistanceToPoint(box.center) + reach < 0) return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 point) const {
    for (const Plane& p : planes)
        if (p.GetDistanceToPoint(point) < 0) return false;
    return true;
}

}  // namespace engine
