#pragma once
// A triangle-surface volume in the object's local space, scaled by the object's scale. The
// triangles are copied when the mesh is assigned: later changes to the data take effect when
// it is assigned again. It is
// two-sided: casts meet it from either side, with the normal facing the cast. It never moves a
// body by itself: on a body it acts as a surface that follows the body, so that a body's
// dynamics come from its sphere, capsule and box colliders.

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider final : public Collider {
    ENGINE_COMPONENT(MeshCollider)
public:
    const std::shared_ptr<const PhysicsMeshData>& sharedMesh() const { return mesh_; }
    // Assigning a mesh (even the same one again) rebuilds the collision surface.
    void SetSharedMesh(std::shared_ptr<const PhysicsMeshData> mesh);
    void SetSharedMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

    detail::ColliderShape shape() const override;

private:
    std::shared_ptr<const PhysicsMeshData> mesh_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
