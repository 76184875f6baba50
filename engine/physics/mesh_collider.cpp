/*
 * Holds a shared triangle mesh and describes it as a ColliderShape, numbering each assignment.
 */
#include "engine/physics/mesh_collider.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<const PhysicsMeshData> mesh) {
    mesh_ = std::move(mesh);
    // ShapeBuilder compares this number, not the pointer, so assigning the same edited mesh again
    // still gets its triangles indexed anew.
    ++revision_;
    ShapeChanged();
}

void MeshCollider::SetSharedMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    auto data = std::make_shared<PhysicsMeshData>();
    data->vertices = std::move(vertices);
    data->triangles = std::move(triangles);
    SetSharedMesh(std::shared_ptr<const PhysicsMeshData>(std::move(data)));
}

detail::ColliderShape MeshCollider::shape() const {
    detail::ColliderShape s;
    s.kind = detail::ColliderShape::Kind::Mesh;
    s.mesh = mesh_;
    s.meshRevision = revision_;
    return s;
}

}  // namespace engine
