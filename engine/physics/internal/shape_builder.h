#pragma once
// Makes the Bullet volume of a collider from its description and its object's world scale,
// the way engines usually scale volumes: a sphere by the largest scale component, a capsule's
// length by its axis scale and its radius by the larger of the two others, a box and a mesh
// along each axis.

#include <LinearMath/btTransform.h>

#include "engine/physics/internal/proxies.h"

namespace engine::detail {

class ShapeBuilder {
public:
    // Replaces `proxy.shape` (null for a mesh without triangles) and, for a mesh, indexes the
    // triangles again when the mesh data changed.
    static void Build(ColliderProxy& proxy, const ColliderShape& description, Vector3 scale);
    // Where the volume sits in the world now: its centre and its object's rotation.
    static btTransform WorldPose(const ColliderProxy& proxy);
};

}  // namespace engine::detail
