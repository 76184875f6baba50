#pragma once
// Linear blend skinning on the CPU, shared by the skinned mesh renderer (what it draws) and by
// whatever bakes a posed mesh (the skinned collider). Each vertex goes to the weighted sum of
// where its bones carry it: Σ wₖ · (bone placement · bind pose) · v, with no renormalisation,
// so weights that add up to less than 1 pull a vertex towards the world origin.

#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct SkinPose {
    // Per bone: from the mesh's bind space to the target space
    // (world-to-target · bone local-to-world · bind pose).
    std::vector<Matrix4x4> matrices;
    // The world origin expressed in the target space (where weight that is missing goes).
    Vector3 worldOrigin;
};

// Skins positions and normals of `mesh` with `pose` into the two output lists (resized).
// Influences naming a bone outside the pose are left out.
void SkinVertices(const Mesh& mesh, const SkinPose& pose, std::vector<Vector3>& positions, std::vector<Vector3>& normals);

}  // namespace engine
