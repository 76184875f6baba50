/*
 * Places the unit quad by size and pivot, and takes the world bounds from the same matrix.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"

namespace engine {

Matrix4x4 SpriteRenderer::quadToWorldMatrix() const {
    // Pivot (0, 0) with size (2, 4) gives centre (1, 2).
    const Vector3 centre((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f);
    return transform().localToWorldMatrix() * Matrix4x4::TRS(centre, Quaternion::identity, Vector3(size.x, size.y, 1.0f));
}

Bounds SpriteRenderer::bounds() const { return TransformBounds(Bounds(Vector3::zero, Vector3(1, 1, 0)), quadToWorldMatrix()); }

}  // namespace engine
