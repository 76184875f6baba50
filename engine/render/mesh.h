#pragma once
// Mesh: triangles over a list of vertices with normals, texture coordinates, colours, and for
// skinned meshes four bone weights per vertex and one bind pose per bone. A triangle's front
// face is the one from which its corners run clockwise, so its outward normal is
// Cross(b − a, c − a), as in a left-handed engine. The mesh keeps its data on the CPU (it works
// headless); the renderer uploads what changed before it draws.

#include <array>
#include <cstddef>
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

    // --- coarser levels for drawing the mesh small ---
    // The levels of the mesh as it now is, or null while there are none: never built here, so
    // asking costs nothing. A mesh that changed since its levels were built is drawn in full.
    const MeshLod* lod() const;
    // Takes the building of levels a step further for the frame `frame`: nothing while the mesh
    // changed within the last lodStableFrames frames (a mesh being edited or rebuilt by code
    // keeps being drawn in full), then work on them of about `budget` units (MeshLod::Builder)
    // per call. Returns the units spent. Callers share one budget per frame among their meshes,
    // so that no frame takes more than a bounded share of the work, and calls with a budget of
    // zero still note changes.
    std::size_t UpdateLod(long long frame, std::size_t budget) const;
    static constexpr long long lodStableFrames = 30;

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
    // What the levels are built from changed (positions, triangles, texture coordinates,
    // colours, bone weights).
    std::uint64_t shapeVersion_ = 1;

    // Levels built and being built. A copy of the mesh keeps the built levels and starts any
    // building anew.
    struct LodState {
        std::shared_ptr<const MeshLod> levels;
        std::uint64_t levelsVersion = 0;  // the shape they were built from
        std::uint64_t seenVersion = 0;    // the shape last seen by UpdateLod
        long long seenSince = 0;          // the frame it was first seen
        std::unique_ptr<MeshLod::Builder> builder;

        LodState() = default;
        LodState(const LodState& o) : levels(o.levels), levelsVersion(o.levelsVersion), seenVersion(o.seenVersion), seenSince(o.seenSince) {}
        LodState& operator=(const LodState& o) {
            if (this != &o) *this = LodState(o);
            return *this;
        }
        LodState(LodState&&) noexcept = default;
        LodState& operator=(LodState&&) noexcept = default;
    };
    mutable LodState lod_;
};

}  // namespace engine
