/*
 * Stores the mesh's lists, keeps its bounds in step with the positions, and builds coarser levels
 * over several frames. Each setter raises the version of the GPU stream it affects, and the shape
 * version where the levels depend on the data. Levels carry the shape version they were built
 * from, so a change makes them stale without touching them.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    ++shapeVersion_;
    ++positionsVersion_;
    ++attributesVersion_;  // the attribute stream is sized by the vertex count
    RecalculateBounds();
}

// Simplification never reads normals, so the shape version stays and finished levels remain
// usable.
void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    ++positionsVersion_;
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    ++shapeVersion_;
    ++attributesVersion_;
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    ++shapeVersion_;
    ++attributesVersion_;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    triangles_ = std::move(triangles);
    ++shapeVersion_;
    ++indicesVersion_;
}

// The attribute stream is not marked changed, so the vertex count must stay as it was.
void Mesh::SetPositionsAndNormals(std::span<const Vector3> positions, std::span<const Vector3> normals) {
    vertices_.assign(positions.begin(), positions.end());
    normals_.assign(normals.begin(), normals.end());
    ++shapeVersion_;
    ++positionsVersion_;
    RecalculateBounds();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (const Vector3& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3::zero);
    // Written as t + 2 < size, the test skips an incomplete last triple and cannot wrap below zero
    // on an empty list.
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
    ++shapeVersion_;
    ++positionsVersion_;
    ++attributesVersion_;
    ++indicesVersion_;
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    boneWeights_ = std::move(weights);
    ++shapeVersion_;
}

const MeshLod* Mesh::lod() const { return lod_.levels && lod_.levelsVersion == shapeVersion_ ? lod_.levels.get() : nullptr; }

std::size_t Mesh::UpdateLod(long long frame, std::size_t budget) const {
    // A new shape, or frames counted anew (a new engine), starts the wait again.
    if (lod_.seenVersion != shapeVersion_ || frame < lod_.seenSince) {
        lod_.seenVersion = shapeVersion_;
        lod_.seenSince = frame;
        lod_.builder.reset();
    }
    // A shape first seen at frame 100 gets no work before frame 130.
    if (lod() || budget == 0 || frame - lod_.seenSince < lodStableFrames) return 0;
    // The builder copies the mesh data, so it can continue across calls.
    if (!lod_.builder) lod_.builder = std::make_unique<MeshLod::Builder>(*this);
    const std::size_t spent = lod_.builder->Advance(budget);
    if (lod_.builder->done()) {
        lod_.levels = std::make_shared<const MeshLod>(lod_.builder->Take());
        // A shape change drops the builder above, so the current version is the one it started
        // from.
        lod_.levelsVersion = shapeVersion_;
        lod_.builder.reset();
    }
    return spent;
}

}  // namespace engine
