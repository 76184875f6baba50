/*
 * Gives a mesh renderer's world-space bounds, shrunk to a point at its position while no mesh is
 * set.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    if (!mesh) return Bounds(transform().position(), Vector3::zero);
    return TransformBounds(mesh->bounds(), transform().localToWorldMatrix());
}

}  // namespace engine
