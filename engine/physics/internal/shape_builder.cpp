/*
 * Builds the Bullet shape for a collider and the world pose that goes with it. Build switches on
 * the described kind and leaves the shape, the scale it was built for and the local centre in the
 * proxy; WorldPose reads that centre back, so Build has to run first. Scale is baked into the
 * dimensions of spheres, capsules and boxes. A mesh instead keeps one unscaled indexed surface in
 * the proxy and puts a scaled wrapper around it, so a new scale alone does not index the triangles
 * again.
 */
#include "engine/physics/internal/shape_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/internal/bullet_math.h"

namespace engine::detail {

namespace {

// Bullet's usual rounding of box corners, kept below a fifth of the thinnest side.
constexpr float boxMargin = 0.04f;
// A mesh scale component never reaches zero: ray casts divide by it.
constexpr float smallestMeshScale = 1e-6f;

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// With radius 0.5, height 2, direction 1 and scale (1, 3, 2), the radius becomes 0.5 * 2 = 1 and
// the cylinder 2 * 3 - 2 * 1 = 4.
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int direction, Vector3 scale) {
    const int axis = std::clamp(direction, 0, 2);
    const float axisScale = std::fabs(scale[axis]);
    const float radialScale = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(0.0f, radius * radialScale);
    // The height spans both caps while Bullet takes only the part between them. A height below the
    // diameter gives 0, which leaves a sphere.
    const float cylinder = std::max(0.0f, height * axisScale - 2.0f * r);
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

std::unique_ptr<btCollisionShape> MakeBox(Vector3 size, Vector3 scale) {
    btVector3 half(std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                   std::fabs(size.z * scale.z) * 0.5f);
    auto box = std::make_unique<btBoxShape>(half);
    const float thinnest = half[half.minAxis()];
    // A half extent of 0.05 gives a margin of 0.01; from 0.2 upwards the fixed margin applies.
    box->setMargin(std::min(boxMargin, 0.2f * thinnest));
    return box;
}

std::unique_ptr<MeshSurface> IndexMesh(const ColliderShape& d, const Collider& owner) {
    auto surface = std::make_unique<MeshSurface>();
    // Set before the early returns, so an absent or empty mesh also counts as indexed for this
    // revision.
    surface->revision = d.meshRevision;
    if (!d.mesh) return surface;
    const PhysicsMeshData& data = *d.mesh;
    surface->vertices = data.vertices;
    const int vertexCount = static_cast<int>(data.vertices.size());
    int skipped = 0;
    // Testing i + 2 keeps a trailing partial triangle out: with 7 indices the loop stops after i =
    // 3.
    for (std::size_t i = 0; i + 2 < data.triangles.size(); i += 3) {
        int a = data.triangles[i], b = data.triangles[i + 1], c = data.triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            ++skipped;
            continue;
        }
        surface->indices.insert(surface->indices.end(), {a, b, c});
    }
    if (skipped > 0 || data.triangles.size() % 3 != 0)
        Log::Error("MeshCollider on '" + owner.name() + "': skipped " + std::to_string(skipped) +
                   " triangles with vertex indices outside 0.." + std::to_string(vertexCount - 1) +
                   (data.triangles.size() % 3 ? " and a trailing partial triangle" : ""));
    // Past this point at least one triangle was accepted, so vertices[0] exists.
    if (surface->indices.empty()) return surface;
    // Bullet keeps pointers into both vectors rather than copies, so they must not be resized
    // while this array is in use.
    surface->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(surface->indices.size() / 3), surface->indices.data(), static_cast<int>(3 * sizeof(int)),
        vertexCount, &surface->vertices[0].x, static_cast<int>(sizeof(Vector3)));
    surface->shape = std::make_unique<btBvhTriangleMeshShape>(surface->array.get(), true, true);
    return surface;
}

}  // namespace

void ShapeBuilder::Build(ColliderProxy& proxy, const ColliderShape& d, Vector3 scale) {
    static_assert(sizeof(Vector3) == 3 * sizeof(btScalar), "mesh vertices are handed to Bullet in place");
    proxy.builtScale = scale;
    proxy.isMesh = d.kind == ColliderShape::Kind::Mesh;
    proxy.center = proxy.isMesh ? Vector3() : d.center;
    std::unique_ptr<btCollisionShape> shape;
    switch (d.kind) {
        case ColliderShape::Kind::Sphere: {
            float largest = std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
            shape = std::make_unique<btSphereShape>(std::max(0.0f, d.radius * largest));
            break;
        }
        case ColliderShape::Kind::Capsule: shape = MakeCapsule(d.radius, d.height, d.direction, scale); break;
        case ColliderShape::Kind::Box: shape = MakeBox(d.size, scale); break;
        case ColliderShape::Kind::Mesh: {
            if (!proxy.mesh || proxy.mesh->revision != d.meshRevision) proxy.mesh = IndexMesh(d, *proxy.collider);
            if (proxy.mesh->shape) {
                // Tiny scales keep their sign, so a mirrored mesh stays mirrored: -1e-9 becomes
                // -1e-6.
                auto keepSign = [](float s) {
                    return std::fabs(s) < smallestMeshScale ? std::copysign(smallestMeshScale, s) : s;
                };
                btVector3 meshScale(keepSign(scale.x), keepSign(scale.y), keepSign(scale.z));
                shape = std::make_unique<btScaledBvhTriangleMeshShape>(proxy.mesh->shape.get(), meshScale);
            }
            break;
        }
    }
    // Leads from a Bullet shape back to its proxy, which therefore has to stay at the same address
    // while the shape is in use.
    if (shape) shape->setUserPointer(&proxy);
    proxy.shape = std::move(shape);
}

btTransform ShapeBuilder::WorldPose(const ColliderProxy& proxy) {
    const Transform& t = *proxy.transform;
    Vector3 position = proxy.isMesh ? t.position() : t.TransformPoint(proxy.center);
    return ToBullet(position, t.rotation());
}

}  // namespace engine::detail
