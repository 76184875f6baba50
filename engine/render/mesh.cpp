#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {

namespace {
// A mesh whose coarser levels had to be built this often is one that code keeps changing.
constexpr int kMaxLodBuilds = 3;
}  // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    ++positionsVersion_;
    ++attributesVersion_;  // the attribute stream is sized by the vertex count
    RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    ++positionsVersion_;
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    ++attributesVersion_;
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    ++attributesVersion_;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    triangles_ = std::move(triangles);
    ++indicesVersion_;
}

void Mesh::SetPositionsAndNormals(std::span<const Vector3> positions, std::span<const Vector3> normals) {
    vertices_.assign(positions.begin(), positions.end());
    normals_.assign(normals.begin(), normals.end());
    ++positionsVersion_;
    RecalculateBounds();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (const Vector3& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3::zero);
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const std::uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        // The cross product's length is twice the area, so larger triangles weigh more.
        Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.normalized();
    SetNormals(std::move(normals));
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    boneWeights_.clear();
    bindposes_.clear();
    bounds_ = Bounds();
    ++positionsVersion_;
    ++attributesVersion_;
    ++indicesVersion_;
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    boneWeights_ = std::move(weights);
    lodVersions_[0] = lodVersions_[1] = 0;
}

const MeshLod* Mesh::lod() const {
    if (lod_ && lodVersions_[0] == positionsVersion_ && lodVersions_[1] == indicesVersion_) return lod_.get();
    if (lodBuilds_ >= kMaxLodBuilds) return nullptr;
    ++lodBuilds_;
    lod_ = std::make_shared<const MeshLod>(MeshLod::Build(*this));
    lodVersions_[0] = positionsVersion_;
    lodVersions_[1] = indicesVersion_;
    return lod_.get();
}

}  // namespace engine
