#pragma once
// SkinnedMeshRenderer: draws a mesh deformed by a list of bone transforms. The deformed mesh
// is computed on the CPU (linear blend skinning, see skinning.h) in the renderer's own space,
// and only when the pose changed: when a bone moved relative to the renderer or the mesh was
// replaced. A creature that only moves as a whole is not skinned again.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/skinning.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
    ENGINE_COMPONENT(SkinnedMeshRenderer)

    // The mesh in its bind pose, with bone weights and one bind pose per bone.
    std::shared_ptr<Mesh> mesh;
    // bones[i] is bone index i of the mesh's weights.
    std::vector<Ref<Transform>> bones;

    // The mesh as posed now, in the renderer's local space (skinned first if the pose changed).
    const Mesh& skinnedMesh() const;
    // Whether the skinned mesh is a mirror image of the bind mesh (its triangles turn the other way).
    bool skinMirrored() const;
    Bounds bounds() const override;

    // Bakes the current pose into `out` (vertices, normals, texture coordinates, colours and
    // triangles), expressed in the local space of `space`, or of this renderer without one.
    void BakeMesh(Mesh& out, const Transform* space = nullptr) const;
    // The pose's skin matrices into the local space of `space` (this renderer's without one).
    SkinPose CurrentPose(const Transform* space = nullptr) const;

    // How many times the drawn mesh has been skinned (the pose changed that often).
    std::uint64_t skinCount() const { return skinCount_; }

private:
    void UpdateSkin() const;

    mutable Mesh skinned_{"Skinned"};
    mutable std::vector<Matrix4x4> lastMatrices_;
    mutable std::vector<std::uint64_t> lastVersions_;
    mutable const Mesh* lastMesh_ = nullptr;
    mutable std::uint64_t lastMeshVersions_[3] = {0, 0, 0};
    mutable std::vector<Vector3> positions_, normals_;
    mutable bool mirrored_ = false;
    mutable std::uint64_t skinCount_ = 0;
};

}  // namespace engine
