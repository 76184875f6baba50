#pragma once
// Mesh: triangles over a list of vertices with normals, texture coordinates, colours, and for
// skinned meshes four bone weights per vertex and one bind pose per bone. A triangle's front
// face is the one from which its corners run clockwise, so its outward normal is
// Cross(b − a, c − a), as in a left-handed engine. The mesh keeps its data on the CPU (it works
// headless); the renderer uploads what changed before it draws.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/gpu_handle.h"
#include "engine/render/mesh_lod.h"

namespace engine {

// Up to four bones move a vertex: bone indices into the renderer's bone list and their weights.
struct BoneWeight {
    std::array<int, 4> boneIndex{0, 0, 0, 0};
    std::array<float, 4> weight{0, 0, 0, 0};
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : name(std::move(name)) {}
    static std::shared_ptr<Mesh> Create(std::string name = "Mesh") { return std::make_shared<Mesh>(std::move(name)); }
    std::shared_ptr<Mesh> Copy() const { return std::make_shared<Mesh>(*this); }

    std::string name;

    // --- vertices (the per-vertex lists are empty or as long as the vertex list) ---
    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv);
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // --- triangles: three vertex indices each ---
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    void SetTriangles(std::vector<std::uint32_t> triangles);

    // --- skinning ---
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    void SetBoneWeights(std::vector<BoneWeight> weights);
    // Per bone: from the mesh's space into the bone's space at bind time (the inverse of the
    // bone's placement relative to the mesh).
    const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
    void SetBindposes(std::vector<Matrix4x4> poses) { bindposes_ = std::move(poses); }

    // --- derived data ---
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted average of its triangles' normals.
    void RecalculateNormals();
    void Clear();

    // Versions of the three GPU streams; they grow with every change.
    std::uint64_t positionsVersion() const { return positionsVersion_; }
    std::uint64_t attributesVersion() const { return attributesVersion_; }
    std::uint64_t indicesVersion() const { return indicesVersion_; }

    // Coarser triangle lists for drawing the mesh small, built on first use and again after the
    // positions, triangles or bone weights changed. A mesh that keeps changing after it was
    // drawn (one rebuilt by code every frame) gets none: it is drawn in full.
    const MeshLod* lod() const;

    // Replaces positions and normals together, keeping everything else (skinned results).
    void SetPositionsAndNormals(std::span<const Vector3> positions, std::span<const Vector3> normals);

    // The GPU side, owned by the renderer.
    mutable gpu::MeshHandle gpu;

private:
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> triangles_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    Bounds bounds_;
    std::uint64_t positionsVersion_ = 1, attributesVersion_ = 1, indicesVersion_ = 1;
    mutable std::shared_ptr<const MeshLod> lod_;
    mutable std::uint64_t lodVersions_[2] = {0, 0};
    mutable int lodBuilds_ = 0;
};

}  // namespace engine
