/*
 * Keeps a mesh collider in the shape of a skinned body by doing the skinning on the CPU. Create
 * copies the renderer's mesh and sorts its vertex weights by bone, storing each weighted vertex in
 * that bone's space. UpdateCollisionMesh then places the vertices by the bones' current transforms
 * and hands the result to the collider. Create must run first and again after the renderer's mesh
 * changes; later bone movement needs just UpdateCollisionMesh.
 */
#include "game/creature/skinned_collider_builder.h"

#include <cassert>

#include "engine/core/scene_object.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"

// The transform's object must already carry a SkinnedMeshRenderer, as the result of GetComponent
// is dereferenced at once.
SkinnedColliderBuilder::SkinnedColliderBuilder(engine::Transform& transform_)
    : SkinnedColliderBuilder(transform_, *transform_.sceneObject().GetComponent<engine::SkinnedMeshRenderer>()) {}

SkinnedColliderBuilder::SkinnedColliderBuilder(engine::Transform& transform_, engine::SkinnedMeshRenderer& renderer)
    : rend(&renderer), transform(&transform_) {
    collide = &transform_.sceneObject().AddComponent<engine::MeshCollider>();
}

SkinnedColliderBuilder::~SkinnedColliderBuilder() = default;

void SkinnedColliderBuilder::Create() {
    assert(rend && rend->mesh && "the body has no skinned mesh");
    const engine::Mesh& shared = *rend->mesh;
    mesh = engine::Mesh::Create("BodyCollision");
    mesh->SetVertices(shared.vertices());
    mesh->SetUV(shared.uv());
    mesh->SetTriangles(shared.triangles());
    triangles.assign(shared.triangles().begin(), shared.triangles().end());

    const auto& vertices = shared.vertices();
    const auto& bindposes = shared.bindposes();
    newVert.assign(vertices.size(), engine::Vector3::zero);
    // Cleared before resizing so that a second Create starts with empty weight lists; old entries
    // would add to the vertices twice.
    nodeWeights.clear();
    nodeWeights.resize(bindposes.size());
    unboundPoses.resize(bindposes.size());
    for (std::size_t b = 0; b < bindposes.size(); ++b) {
        if (b < rend->bones.size()) nodeWeights[b].transform = rend->bones[b];
        // The inverse bind pose undoes the step into bone space and stands in for a bone that has
        // no transform.
        unboundPoses[b] = bindposes[b].inverse();
    }

    const auto& boneWeights = shared.boneWeights();
    for (std::size_t v = 0; v < vertices.size() && v < boneWeights.size(); ++v) {
        const engine::BoneWeight& bw = boneWeights[v];
        for (std::size_t k = 0; k < 4; ++k) {
            const float weight = bw.weight[k];
            const int bone = bw.boneIndex[k];
            // Skips unused influences and bone indices without a bind pose, which would index past
            // nodeWeights.
            if (weight == 0.0f || bone < 0 || static_cast<std::size_t>(bone) >= bindposes.size()) continue;
            const auto b = static_cast<std::size_t>(bone);
            nodeWeights[b].weights.push_back({static_cast<int>(v), bindposes[b].MultiplyPoint3x4(vertices[v]), weight});
        }
    }
    UpdateCollisionMesh();
}

// Does nothing until Create has made the mesh. Positions are summed from zero in world space: a
// vertex with weight 0.75 on a bone that puts it at x = 2 and 0.25 on one that puts it at x = 4
// ends at 2.5.
void SkinnedColliderBuilder::UpdateCollisionMesh() {
    if (!transform || !collide || !mesh) return;
    std::fill(newVert.begin(), newVert.end(), engine::Vector3::zero);
    for (std::size_t b = 0; b < nodeWeights.size(); ++b) {
        const CWeightList& list = nodeWeights[b];
        // Without a bone transform the bind pose cancels out, which leaves the vertex at its rest
        // position under the renderer's own transform.
        const engine::Matrix4x4 boneToWorld =
            list.transform ? list.transform->localToWorldMatrix()
                           : (rend ? rend->transform().localToWorldMatrix() * unboundPoses[b] : unboundPoses[b]);
        for (const CVertexWeight& w : list.weights)
            newVert[static_cast<std::size_t>(w.index)] += w.weight * boneToWorld.MultiplyPoint3x4(w.localPosition);
    }
    // The collider sits on this transform's object, so the world positions go back into its local
    // space.
    const engine::Matrix4x4 worldToLocal = transform->worldToLocalMatrix();
    for (engine::Vector3& v : newVert) v = worldToLocal.MultiplyPoint3x4(v);

    mesh->SetVertices(newVert);
    mesh->RecalculateBounds();
    // A new data object is made per update and newVert is copied into it, so the next update can
    // overwrite the buffer without touching what the collider holds.
    auto data = std::make_shared<engine::PhysicsMeshData>();
    data->vertices = newVert;
    data->triangles = triangles;
    collide->SetSharedMesh(std::move(data));
}
