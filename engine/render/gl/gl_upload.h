#pragma once
// Brings meshes and textures to the GPU when their data changed since the last upload.

#include <cstdint>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::gl {

// What one glDrawElements of a bound mesh takes.
struct MeshDraw {
    int count = 0;                 // indices
    std::uint32_t indexType = 0;   // their GL type
    std::uintptr_t offset = 0;     // bytes into the index buffer
};

// Uploads what changed and binds the mesh's vertex array; returns how to draw its triangles.
// `dynamic` hints that the positions change often (skinned meshes). With a chain of coarser
// levels over the same vertices (a skinned mesh draws its bind mesh's), `level` picks one of
// them (-1: the full mesh); the index buffer holds them all.
MeshDraw BindMesh(const Mesh& mesh, bool dynamic, const MeshLod* lod = nullptr, int level = -1);
// Uploads the texture if needed; returns its GL name.
std::uint32_t PrepareTexture(const Texture& texture);
// Deletes GL objects queued by freed resources.
void CollectGarbage();

}  // namespace engine::gl
