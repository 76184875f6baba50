#pragma once
// Brings meshes and textures to the GPU when their data changed since the last upload.

#include <cstdint>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::gl {

// Uploads what changed and binds the mesh's vertex array; returns its index count.
// `dynamic` hints that the positions change often (skinned meshes).
int BindMesh(const Mesh& mesh, bool dynamic);
// Uploads the texture if needed; returns its GL name.
std::uint32_t PrepareTexture(const Texture& texture);
// Deletes GL objects queued by freed resources.
void CollectGarbage();

}  // namespace engine::gl
