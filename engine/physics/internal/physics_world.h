#pragma once
// The simulation behind the Physics module: one Bullet dynamics world with the records of every
// enabled collider and body. It keeps Bullet in step with the scene graph (the transforms are
// the truth between steps: changed ones teleport their volumes and bodies), steps the world,
// writes the bodies' new placements back and hands the contacts to the tracker.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/physics/internal/contact_collector.h"
#include "engine/physics/internal/contact_tracker.h"
#include "engine/physics/internal/layer_matrix.h"
#include "engine/physics/internal/proxies.h"

namespace engine::detail {

class PhysicsWorld {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // --- colliders and bodies (called by the components) ---
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderShapeChanged(Collider& collider);
    void ColliderTriggerChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodySettingsChanged(Rigidbody& body);

    // --- simulation ---
    void SyncTransforms();
    void Step(float dt);

    // --- settings and access for queries ---
    Vector3 gravity{0, -9.81f, 0};
    LayerMatrix& layers() { return layers_; }
    btDiscreteDynamicsWorld& bullet() { return *bullet_; }
    std::uint64_t NextQueryStamp() { return ++queryStamp_; }
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    const ContactTracker& tracker() const { return tracker_; }

private:
    BodyProxy* ResolveBody(const Transform& transform) const;
    void Attach(ColliderProxy& proxy, BodyProxy* body);
    void Detach(ColliderProxy& proxy);
    void Rebuild(ColliderProxy& proxy, BodyProxy* body);
    void CreateStandalone(ColliderProxy& proxy);
    void RebuildCompound(BodyProxy& body);
    void UpdateMass(BodyProxy& body);
    void ApplyBodySettings(BodyProxy& body);
    void Teleport(BodyProxy& body);
    void SyncCollider(ColliderProxy& proxy);
    void ApplyMotion(float dt);
    void WriteBack();
    void Refresh(btCollisionObject& object);

    LayerMatrix layers_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<ContactCollector> collector_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> bullet_;
    ContactTracker tracker_;

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::unordered_map<const Transform*, BodyProxy*> bodiesByTransform_;
    std::uint32_t nextColliderId_ = 0;
    std::uint64_t queryStamp_ = 0;
};

}  // namespace engine::detail
