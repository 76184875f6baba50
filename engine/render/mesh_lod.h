#pragma once
// MeshLod: coarser versions of a mesh for drawing it small. Each level is a list of triangles
// over the mesh's own vertices (so a skinned mesh keeps its skinning and the GPU keeps one
// vertex buffer) and the largest displacement of the surface it allows, in mesh units. The
// renderer draws the coarsest level whose displacement stays within a pixel on screen.
//
// Levels come from folding vertices into neighbours in the order of least error, estimated by
// the summed squared distances to the planes of the triangles folded away so far (quadrics). A
// level's error is then measured: the farthest any vertex of the full mesh lies from it, looked
// up among the triangles around the vertex it was folded into. A vertex that shares its
// position with another (a texture or normal seam), lies on an open border or on a
// non-manifold edge stays where it is, so seams and outlines never open; so does one on the
// edge of a band of vertex colour, or where the texture coordinates do not change evenly with
// the position (the texture would slide). Vertices of different bone weights move
// differently in a pose: folding one into another adds the bend that the coarser surface
// would miss to the error.
//
// Building takes some milliseconds for a mesh of a few thousand triangles. A Builder does the
// same work in slices of a given number of work units, so that a frame can take a bounded share
// of it. A unit is a small piece of work (a fold costed, a triangle looked at or measured
// against; a desktop core does some tens of thousands a millisecond), counted, never timed, so
// the levels and the frame they are done in are the same on every run.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;

class MeshLod {
public:
    struct Level {
        std::vector<std::uint32_t> triangles;
        float error = 0;  // largest displacement from the full mesh, in mesh units
    };

    // Builds levels a slice at a time from a copy of the mesh as it was when the builder was
    // made; the mesh may change or go away meanwhile.
    class Builder {
    public:
        explicit Builder(const Mesh& mesh);
        ~Builder();
        Builder(Builder&&) noexcept;
        Builder& operator=(Builder&&) noexcept;

        // Works until about `budget` units are spent or the levels are done; returns the units
        // spent. A slice may pass the budget by one step: a vertex's worth, or while setting up
        // one pass over the vertices or the triangles.
        std::size_t Advance(std::size_t budget);
        bool done() const;
        // The finished levels; only once done().
        MeshLod Take();

    private:
        struct Work;
        std::unique_ptr<Work> work_;
        std::size_t vertexCount_ = 0;
    };

    // Levels from fine to coarse, each with at most half the triangles of the one before; none
    // when the mesh cannot be simplified with an error under a tenth of its size.
    static MeshLod Build(const Mesh& mesh);

    const std::vector<Level>& levels() const { return levels_; }
    // The vertex count of the mesh the levels index.
    std::size_t vertexCount() const { return vertexCount_; }
    // Unique for every chain built: tells the GPU side which index lists it holds.
    std::uint64_t serial() const { return serial_; }
    // The coarsest level whose error is at most `allowedError`, or -1 for the full mesh.
    int Pick(float allowedError) const;

private:
    std::vector<Level> levels_;
    std::uint64_t serial_ = 0;
    std::size_t vertexCount_ = 0;
};

}  // namespace engine
