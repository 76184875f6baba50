/*
 * Deforms a mesh on the CPU and caches the result until the pose or the mesh changes.
 * skinnedMesh(), skinMirrored() and bounds() go through UpdateSkin, which compares version numbers
 * first, then pose matrices, and skins only if both differ or the mesh changed. BakeMesh poses
 * afresh into the caller's mesh and leaves the cache alone.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <cmath>

namespace engine {

namespace {
// Pose matrices closer than this (relative to their size) count as the same pose: moving a
// whole creature leaves only rounding noise in its bones' placement relative to the renderer.
constexpr float kPoseTolerance = 1e-5f;

// The tolerance grows with the entry: 0 may differ by 0.00001, 100 by about 0.001.
bool SamePose(const std::vector<Matrix4x4>& a, const std::vector<Matrix4x4>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const glm::mat4 &x = a[i], &y = b[i];
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (std::fabs(x[c][r] - y[c][r]) > kPoseTolerance * (1.0f + std::fabs(x[c][r]))) return false;
    }
    return true;
}
}  // namespace

SkinPose SkinnedMeshRenderer::CurrentPose(const Transform* space) const {
    SkinPose pose;
    const Matrix4x4 worldToTarget = (space ? *space : transform()).worldToLocalMatrix();
    pose.worldOrigin = worldToTarget.MultiplyPoint3x4(Vector3::zero);
    const std::size_t count = mesh ? mesh->bindposes().size() : 0;
    pose.matrices.resize(count);
    for (std::size_t b = 0; b < count; ++b) {
        // A bone that is missing (never set or destroyed) keeps its vertices in the bind pose.
        const Transform* bone = b < bones.size() ? bones[b].get() : nullptr;
        if (!bone) {
            // Bind-pose vertices are already in the renderer's space, so identity is enough unless
            // another target space is asked for.
            pose.matrices[b] = space ? worldToTarget * transform().localToWorldMatrix() : Matrix4x4::identity;
            continue;
        }
        // Applied right to left: bind space to bone space, bone to world, world to target.
        pose.matrices[b] = worldToTarget * bone->localToWorldMatrix() * mesh->bindposes()[b];
    }
    return pose;
}

void SkinnedMeshRenderer::UpdateSkin() const {
    if (!mesh) return;
    // Fast path: no bone and not the renderer moved since the last look.
    std::vector<std::uint64_t> versions;
    versions.reserve(bones.size() + 1);
    versions.push_back(transform().version());
    // A missing bone gets a marker value, so losing one changes the list and forces a new look at
    // the pose.
    for (const auto& bone : bones) versions.push_back(bone ? bone->version() : ~0ull);
    const std::uint64_t meshVersions[3] = {mesh->positionsVersion(), mesh->attributesVersion(), mesh->indicesVersion()};
    const bool sameMesh = lastMesh_ == mesh.get() && meshVersions[0] == lastMeshVersions_[0] &&
                          meshVersions[1] == lastMeshVersions_[1] && meshVersions[2] == lastMeshVersions_[2];
    if (sameMesh && versions == lastVersions_) return;
    // Stored before the pose test, so a creature that moved as a whole and then stopped takes the
    // fast path next time.
    lastVersions_ = std::move(versions);

    SkinPose pose = CurrentPose();
    // lastMatrices_ stays at the pose last skinned, so slow drift adds up against it until it
    // passes the tolerance.
    if (sameMesh && SamePose(pose.matrices, lastMatrices_)) return;

    if (!sameMesh) {
        skinned_.SetUV(mesh->uv());
        skinned_.SetColors(mesh->colors());
        skinned_.SetTriangles(mesh->triangles());
        lastMesh_ = mesh.get();
        for (int i = 0; i < 3; ++i) lastMeshVersions_[i] = meshVersions[i];
    }
    SkinVertices(*mesh, pose, positions_, normals_);
    skinned_.SetPositionsAndNormals(positions_, normals_);
    // A negative determinant means a reflection, as with scale (-1, 1, 1). Only the first bone's
    // matrix is tested, and it stands for the whole mesh.
    mirrored_ = !pose.matrices.empty() && glm::determinant(glm::mat3(glm::mat4(pose.matrices[0]))) < 0.0f;
    lastMatrices_ = std::move(pose.matrices);
    ++skinCount_;
}

const Mesh& SkinnedMeshRenderer::skinnedMesh() const {
    UpdateSkin();
    return skinned_;
}

bool SkinnedMeshRenderer::skinMirrored() const {
    UpdateSkin();
    return mirrored_;
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!mesh) return Bounds(transform().position(), Vector3::zero);
    return TransformBounds(skinnedMesh().bounds(), transform().localToWorldMatrix());
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out, const Transform* space) const {
    if (!mesh) {
        out.Clear();
        return;
    }
    std::vector<Vector3> positions, normals;
    SkinVertices(*mesh, CurrentPose(space), positions, normals);
    out.SetVertices(std::move(positions));
    out.SetNormals(std::move(normals));
    out.SetUV(mesh->uv());
    out.SetColors(mesh->colors());
    out.SetTriangles(mesh->triangles());
}

}  // namespace engine
