#pragma once
// The triangle surface a mesh collider collides with: vertices in the collider's local space
// and three vertex indices per triangle. Colliders share it read-only (a copied object keeps
// pointing at the same data) and take their own copy of the triangles when it is assigned.

#include <memory>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct PhysicsMeshData {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three indices per triangle

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

}  // namespace engine
