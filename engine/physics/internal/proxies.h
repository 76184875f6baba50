#pragma once
// The simulation's records of the engine's colliders and bodies, with the Bullet objects made
// for them. A collider's solid sphere, capsule and box volumes form its body's compound shape;
// every other volume (static colliders, triggers, meshes) is an object of its own, which
// follows its body when it has one.

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {

class PhysicsWorld;
struct BodyProxy;
struct ColliderProxy;

// What the user pointer of every Bullet collision object made here points at.
struct ObjectTag {
    BodyProxy* body = nullptr;          // the body the object moves with; null when static
    ColliderProxy* collider = nullptr;  // null for a body's own object (its compound)
};

// The tag of a collision object made here (null for no object).
inline const ObjectTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

// The triangles of one assigned mesh, copied and indexed for Bullet.
struct MeshSurface {
    std::uint64_t revision = 0;  // the collider's mesh assignment this was made from
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // the valid triangles
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;  // unscaled
};

struct ColliderProxy {
    PhysicsWorld* world = nullptr;
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    std::uint32_t id = 0;
    std::size_t slot = 0;  // index in the world's collider list
    ObjectTag tag;
    bool trigger = false;  // the flag the Bullet objects were made with
    bool isMesh = false;
    Vector3 center;  // the volume's centre in the object's local space
    std::unique_ptr<MeshSurface> mesh;
    std::unique_ptr<btCollisionShape> shape;  // null when there is nothing to collide with
    Vector3 builtScale{1, 1, 1};
    // Standalone object, or a child of the body's compound.
    std::unique_ptr<btCollisionObject> object;
    bool inCompound = false;
    int compoundIndex = -1;
    btTransform local = btTransform::getIdentity();  // pose in the body's frame (compound child)
    std::uint64_t syncedVersion = 0;
    std::uint64_t queryStamp = 0;

    BodyProxy* body() const { return tag.body; }
};

struct BodyProxy {
    PhysicsWorld* world = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    std::size_t slot = 0;  // index in the world's body list
    ObjectTag tag;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> colliders;  // every collider that belongs to this body
    bool kinematic = false;                 // the flag the Bullet body was made with
    btTransform pose = btTransform::getIdentity();  // the placement last written to or read from Bullet
    Quaternion rotation;                    // the engine rotation that `pose` was made from
    std::uint64_t syncedVersion = 0;
};

}  // namespace engine::detail
