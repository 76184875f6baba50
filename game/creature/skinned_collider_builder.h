#pragma once
// SkinnedColliderBuilder: bakes a skinned body mesh in its current pose (deformed by its scaled
// bones) into an ordinary mesh and gives it to a mesh collision volume on the model root, so that
// the editor can drop upgrades onto the body's surface. It bakes on demand only: a collider
// built earlier does not follow later changes of the bones by itself.
//
// Linear blend skinning with up to four influences per vertex, as the renderer draws it: each
// vertex goes to the weighted sum of where its bones carry it, with no renormalisation, so
// weights that add up to less than 1 pull the vertex towards the world origin.

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace engine {
class Mesh;
class MeshCollider;
class SkinnedMeshRenderer;
}  // namespace engine

class SkinnedColliderBuilder {
public:
    // One vertex a bone moves: the vertex in the bone's bind space, and the bone's weight on it.
    struct CVertexWeight {
        int index = 0;
        engine::Vector3 localPosition;
        float weight = 0;
    };
    // The vertices one bone moves.
    struct CWeightList {
        engine::Ref<engine::Transform> transform;
        std::vector<CVertexWeight> weights;
    };

    // With the transform's own skinned mesh renderer.
    explicit SkinnedColliderBuilder(engine::Transform& transform);
    // Keeps both and adds a mesh collision volume to the transform's object.
    SkinnedColliderBuilder(engine::Transform& transform, engine::SkinnedMeshRenderer& renderer);
    SkinnedColliderBuilder(const SkinnedColliderBuilder&) = delete;
    SkinnedColliderBuilder& operator=(const SkinnedColliderBuilder&) = delete;
    ~SkinnedColliderBuilder();

    // Copies the renderer's mesh, records which vertices each bone moves, then bakes.
    void Create();
    // Bakes the current pose into `mesh` (in the local space of `transform`) and gives it to the
    // collision volume.
    void UpdateCollisionMesh();

    engine::Ref<engine::SkinnedMeshRenderer> rend;
    engine::Ref<engine::MeshCollider> collide;
    engine::Ref<engine::Transform> transform;
    // One list per bone of the renderer.
    std::vector<CWeightList> nodeWeights;
    // The baked vertex positions.
    std::vector<engine::Vector3> newVert;
    std::shared_ptr<engine::Mesh> mesh;

private:
    // The mesh's triangles as the collision volume takes them.
    std::vector<int> triangles;
    // Per bone: from its bind space back to the renderer's space, for a bone that is gone (its
    // vertices then stay where the renderer would leave them: in the bind pose).
    std::vector<engine::Matrix4x4> unboundPoses;
};
