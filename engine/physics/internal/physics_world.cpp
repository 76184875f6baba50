/*
 * Mirrors scene colliders and rigidbodies into a Bullet world and advances it. Changes reach
 * Bullet in two ways: components report additions, removals and setting changes directly, while
 * moves are noticed by comparing a transform's version with the one stored in the record. Attach
 * and Detach are the pair through which a collider changes owner or kind, and they choose between
 * a place in the body's compound and an object of its own. A step runs in a fixed order: sync the
 * transforms, turn accumulated forces into velocities, simulate, write placements back, then
 * report contacts.
 */
#include "engine/physics/internal/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/shape_builder.h"

namespace engine::detail {

namespace {

// The least mass a dynamic body is simulated with.
constexpr float smallestMass = 1e-7f;
// Inertia factor of a body without solid volumes: a solid ball of diameter 1.
constexpr float bareBodyInertia = 0.1f;
// The share of an overlap between bodies that the solver removes in one step (Bullet's
// default of 0.2 lets a body pushed by its transform sink deep into what it pushes).
constexpr float overlapRecoveryPerStep = 0.8f;
// How far a volume may drift inside its body's frame before the compound is updated.
constexpr float localPoseTolerance = 1e-5f;

// Compares squared distances, so no square root is needed: origins first, then the rotation matrix
// row by row. An origin shift of 5e-6 counts as near, one of 2e-5 does not.
bool Near(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > localPoseTolerance * localPoseTolerance) return false;
    for (int r = 0; r < 3; ++r)
        if ((a.getBasis()[r] - b.getBasis()[r]).length2() > localPoseTolerance * localPoseTolerance) return false;
    return true;
}

// Removes in constant time by moving the last record into the gap, so the list's order is not
// kept. Removing slot 1 of four records moves the one at slot 3 to slot 1 and updates its stored
// slot to match. The check avoids moving the last record onto itself. The removed record is
// destroyed here.
template <class T>
void RemoveBySlot(std::vector<std::unique_ptr<T>>& list, std::size_t slot) {
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

// Reads three consecutive bits, one per axis, and gives 0 for a frozen axis and 1 for a free one.
// With firstBit 2 the bits tested are 2, 4 and 8, so constraints of 4 yield (1, 0, 1).
btVector3 Factors(int constraints, int firstBit) {
    return btVector3(constraints & (firstBit << 0) ? 0.0f : 1.0f, constraints & (firstBit << 1) ? 0.0f : 1.0f,
                     constraints & (firstBit << 2) ? 0.0f : 1.0f);
}

}  // namespace

// Members are built in the order the class declares them, and bullet_ comes after everything whose
// raw pointer it receives. Destruction runs in reverse, so the world goes before its dispatcher,
// broadphase and solver. Keep that order when adding members.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      collector_(std::make_unique<ContactCollector>(*configuration_, layers_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      bullet_(std::make_unique<btDiscreteDynamicsWorld>(&collector_->dispatcher(), broadphase_.get(), solver_.get(),
                                                        configuration_.get())) {
    bullet_->setGravity(btVector3(0, 0, 0));  // gravity is applied per body, before drag
    bullet_->setForceUpdateAllAabbs(false);   // static volumes are refreshed when they move
    bullet_->getPairCache()->setOverlapFilterCallback(&collector_->pairFilter());
    bullet_->getSolverInfo().m_erp2 = overlapRecoveryPerStep;
}

PhysicsWorld::~PhysicsWorld() {
    // The components outlive the simulation when the module goes first: let go of them.
    for (auto& c : colliders_) {
        c->collider->proxy_ = nullptr;
        if (c->object) bullet_->removeCollisionObject(c->object.get());
    }
    for (auto& b : bodies_) {
        b->rigidbody->proxy_ = nullptr;
        bullet_->removeRigidBody(b->body.get());
    }
    // The records are freed only after the loops have taken their objects out of the world,
    // because Bullet holds raw pointers to them.
    colliders_.clear();
    bodies_.clear();
}

// --- colliders ---

void PhysicsWorld::AddCollider(Collider& collider) {
    // A collider that already has a record is left as it is, so adding it twice is harmless.
    if (collider.proxy_) return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& proxy = *owned;
    proxy.world = this;
    proxy.collider = &collider;
    proxy.transform = &collider.transform();
    proxy.id = ++nextColliderId_;
    proxy.trigger = collider.isTrigger();
    proxy.slot = colliders_.size();
    ShapeBuilder::Build(proxy, collider.shape(), proxy.transform->lossyScale());
    collider.proxy_ = &proxy;
    // The record lives on the heap, so the `proxy` reference and the collider's pointer stay valid
    // when the vector grows or reorders.
    colliders_.push_back(std::move(owned));
    Attach(proxy, ResolveBody(*proxy.transform));
    // Stamped once the volume is in place, so the next SyncTransforms does not treat the new
    // collider as moved.
    proxy.syncedVersion = proxy.transform->version();
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    // Copied because RemoveBySlot destroys the record, while the tracker still needs the id
    // afterwards.
    const std::uint32_t id = proxy->id;
    Detach(*proxy);
    collider.proxy_ = nullptr;
    RemoveBySlot(colliders_, proxy->slot);
    tracker_.EndPairsOf(id);
}

// Keeps the current owner. The synced version is left alone, so a transform change that is still
// pending is handled by the next SyncTransforms.
void PhysicsWorld::ColliderShapeChanged(Collider& collider) {
    if (ColliderProxy* proxy = collider.proxy_) Rebuild(*proxy, proxy->body());
}

void PhysicsWorld::ColliderTriggerChanged(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy || proxy->trigger == collider.isTrigger()) return;
    BodyProxy* body = proxy->body();
    // The shape itself is kept. On a body, a solid sphere turned trigger leaves the compound and
    // becomes a standalone object, so it has to be detached under the old arrangement and attached
    // under the new flag.
    Detach(*proxy);
    proxy->trigger = collider.isTrigger();
    Attach(*proxy, body);
    tracker_.EndPairsChangingKind(proxy->id);
}

// Climbs from the transform itself towards the root and returns the first body found, so the
// nearest one wins: with bodies on both a parent and a grandparent, a collider belongs to the
// parent's. Null means the collider is static.
BodyProxy* PhysicsWorld::ResolveBody(const Transform& transform) const {
    if (bodiesByTransform_.empty()) return nullptr;
    for (const Transform* t = &transform; t; t = t->parent())
        if (auto it = bodiesByTransform_.find(t); it != bodiesByTransform_.end()) return it->second;
    return nullptr;
}

// The tag is set first because CreateStandalone reads the owner from it. A collider without a
// shape still joins the body's list, so RemoveBody can hand it on. Meshes stay out of the compound
// because Bullet's BVH triangle meshes are not meant for dynamic bodies.
void PhysicsWorld::Attach(ColliderProxy& proxy, BodyProxy* body) {
    proxy.tag = {body, &proxy};
    if (body) body->colliders.push_back(&proxy);
    if (!proxy.shape) return;
    if (body && !proxy.trigger && !proxy.isMesh) {
        proxy.inCompound = true;
        RebuildCompound(*body);
    } else {
        CreateStandalone(proxy);
    }
}

// Undoes Attach but keeps the shape, so the collider can be attached again without building it
// anew. The owning body must still exist, since its compound is rebuilt here.
void PhysicsWorld::Detach(ColliderProxy& proxy) {
    if (BodyProxy* body = proxy.body()) {
        auto& list = body->colliders;
        list.erase(std::remove(list.begin(), list.end(), &proxy), list.end());
        if (proxy.inCompound) {
            proxy.inCompound = false;
            RebuildCompound(*body);
        }
    }
    if (proxy.object) {
        bullet_->removeCollisionObject(proxy.object.get());
        proxy.object.reset();
    }
    proxy.compoundIndex = -1;
    proxy.tag = {nullptr, &proxy};
}

// Detaching comes first because the compound or the standalone object points at the old shape,
// which Build may replace. Detach also clears the owner, so the caller has to pass in the body to
// return to.
void PhysicsWorld::Rebuild(ColliderProxy& proxy, BodyProxy* body) {
    Detach(proxy);
    ShapeBuilder::Build(proxy, proxy.collider->shape(), proxy.transform->lossyScale());
    Attach(proxy, body);
}

void PhysicsWorld::CreateStandalone(ColliderProxy& proxy) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(proxy.shape.get());
    int flags = proxy.body() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Contacts with a trigger are still detected, but the solver does not push anything apart.
    if (proxy.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Points into the heap record, so the address holds even when RemoveBySlot moves the owning
    // pointer to another slot.
    object->setUserPointer(&proxy.tag);
    object->setWorldTransform(ShapeBuilder::WorldPose(proxy));
    // Never refreshed by Bullet itself: it is moved (and refreshed) here.
    object->setActivationState(ISLAND_SLEEPING);
    bullet_->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    proxy.object = std::move(object);
}

void PhysicsWorld::RebuildCompound(BodyProxy& body) {
    btCompoundShape& compound = *body.compound;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    // Removing by index keeps the old bounds; without this the body's box would only ever grow
    // (a trigger that started solid leaves its size behind), and every query and step would
    // test the body wherever that stale box reaches.
    compound.recalculateLocalAabb();
    // Multiplying by the inverse turns world poses into poses in the body's frame. For unrotated
    // objects, a body at x = 10 and a volume at x = 12 give a local x of 2.
    const btTransform toBody = ToBullet(body.transform->position(), body.transform->rotation()).inverse();
    for (ColliderProxy* c : body.colliders) {
        if (!c->inCompound) continue;
        c->local = toBody * ShapeBuilder::WorldPose(*c);
        // Read before the child is added, so the count equals the index it is about to get.
        // SyncCollider later uses it to move just this child.
        c->compoundIndex = compound.getNumChildShapes();
        compound.addChildShape(c->local, c->shape.get());
    }
    UpdateMass(body);
    // Cached collision algorithms may still refer to the old children.
    if (btBroadphaseProxy* handle = body.body->getBroadphaseHandle()) {
        bullet_->getPairCache()->cleanProxyFromPairs(handle, bullet_->getDispatcher());
        bullet_->updateSingleAabb(body.body.get());
    }
}

// --- bodies ---

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.proxy_) return;
    Transform& transform = rigidbody.transform();
    // One transform can own one body. The rejected component keeps a null proxy_, so later calls
    // to RemoveBody or BodySettingsChanged for it return at once.
    if (bodiesByTransform_.count(&transform)) {
        Log::Error("Rigidbody: '" + rigidbody.name() + "' already has a body; the second one is ignored");
        return;
    }
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& body = *owned;
    body.world = this;
    body.rigidbody = &rigidbody;
    body.transform = &transform;
    body.tag = {&body, nullptr};
    body.slot = bodies_.size();
    body.compound = std::make_unique<btCompoundShape>(false);
    // The mass and inertia are placeholders that ApplyBodySettings overwrites below. There is no
    // motion state, so placements are exchanged directly through the world transform.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, body.compound.get(), btVector3(1, 1, 1));
    body.body = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *body.body;
    rb.setUserPointer(&body.tag);
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
    rb.setDamping(0, 0);  // drag is applied here, with the engine's formula
    // The body never falls asleep, so velocities set by ApplyMotion take effect without waking it
    // first.
    rb.setActivationState(DISABLE_DEACTIVATION);
    body.rotation = transform.rotation();
    body.pose = ToBullet(transform.position(), body.rotation);
    rb.setWorldTransform(body.pose);
    rb.setInterpolationWorldTransform(body.pose);
    body.kinematic = rigidbody.isKinematic();
    ApplyBodySettings(body);
    bullet_->addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body.syncedVersion = transform.version();
    rigidbody.proxy_ = &body;
    bodiesByTransform_[&transform] = &body;
    bodies_.push_back(std::move(owned));

    // The enabled colliders at and below the body now belong to it.
    for (Collider* c : rigidbody.sceneObject().GetComponentsInChildren<Collider>(true)) {
        // Colliders without a record are skipped, and those with a nearer body of their own keep
        // it. This relies on the new body already being in bodiesByTransform_.
        ColliderProxy* proxy = c->proxy_;
        if (proxy && ResolveBody(*proxy->transform) != proxy->body()) {
            Detach(*proxy);
            Attach(*proxy, ResolveBody(*proxy->transform));
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyProxy* body = rigidbody.proxy_;
    if (!body) return;
    // Taken out of the map first, so that ResolveBody below finds the next body up the hierarchy,
    // or none.
    bodiesByTransform_.erase(body->transform);
    // A copy is needed because each Detach erases from body->colliders.
    std::vector<ColliderProxy*> members = body->colliders;
    for (ColliderProxy* c : members) Detach(*c);
    bullet_->removeRigidBody(body->body.get());
    rigidbody.proxy_ = nullptr;
    RemoveBySlot(bodies_, body->slot);
    for (ColliderProxy* c : members) Attach(*c, ResolveBody(*c->transform));
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rigidbody) {
    BodyProxy* body = rigidbody.proxy_;
    if (!body) return;
    if (body->kinematic != rigidbody.isKinematic()) {
        // Bullet sorts bodies by kind when they are added.
        bullet_->removeRigidBody(body->body.get());
        body->kinematic = rigidbody.isKinematic();
        ApplyBodySettings(*body);
        bullet_->addRigidBody(body->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
        ApplyBodySettings(*body);
    }
}

// Works from the record's kinematic flag, not the component's, so callers must update that flag
// first. A kinematic body also loses its Bullet velocities.
void PhysicsWorld::ApplyBodySettings(BodyProxy& body) {
    btRigidBody& rb = *body.body;
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    const int constraints = body.rigidbody->constraints();
    rb.setLinearFactor(Factors(constraints, RigidbodyConstraints::FreezePositionX));
    rb.setAngularFactor(Factors(constraints, RigidbodyConstraints::FreezeRotationX));
    UpdateMass(body);
    if (body.kinematic) {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    }
}

// Kinematic bodies get zero mass, which Bullet treats as immovable by forces. Others get inertia
// from their compound or, without solid volumes, the fixed factor: a mass of 10 gives 0.1 * 10 = 1
// about each axis. Call it whenever the mass, the kinematic flag or the compound's children
// change.
void PhysicsWorld::UpdateMass(BodyProxy& body) {
    btRigidBody& rb = *body.body;
    if (body.kinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
    } else {
        const float mass = std::max(body.rigidbody->mass(), smallestMass);
        btVector3 inertia(1, 1, 1);
        if (body.compound->getNumChildShapes() > 0) body.compound->calculateLocalInertia(mass, inertia);
        else inertia *= bareBodyInertia * mass;
        rb.setMassProps(mass, inertia);
    }
    rb.updateInertiaTensor();
}

// --- keeping Bullet in step with the scene graph ---

void PhysicsWorld::Refresh(btCollisionObject& object) { bullet_->updateSingleAabb(&object); }

void PhysicsWorld::SyncTransforms() {
    for (auto& body : bodies_)
        if (body->transform->version() != body->syncedVersion) Teleport(*body);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        ColliderProxy& proxy = *colliders_[i];
        if (proxy.transform->version() != proxy.syncedVersion) SyncCollider(proxy);
    }
}

// Both transforms are set because Bullet can derive a velocity from the difference between them.
// The stored pose is updated too, since WriteBack compares against it to tell whether the body
// moved. Velocities are left unchanged.
void PhysicsWorld::Teleport(BodyProxy& body) {
    body.syncedVersion = body.transform->version();
    body.rotation = body.transform->rotation();
    body.pose = ToBullet(body.transform->position(), body.rotation);
    btRigidBody& rb = *body.body;
    rb.setWorldTransform(body.pose);
    rb.setInterpolationWorldTransform(body.pose);
    rb.updateInertiaTensor();
    Refresh(rb);
}

void PhysicsWorld::SyncCollider(ColliderProxy& proxy) {
    proxy.syncedVersion = proxy.transform->version();
    BodyProxy* body = ResolveBody(*proxy.transform);
    if (body != proxy.body() || proxy.transform->lossyScale() != proxy.builtScale) {
        // Moved under another body, or scaled: make the volume again.
        Rebuild(proxy, body);
        return;
    }
    if (!proxy.shape) return;
    if (proxy.inCompound) {
        const btTransform toBody = ToBullet(body->transform->position(), body->transform->rotation()).inverse();
        btTransform local = toBody * ShapeBuilder::WorldPose(proxy);
        // A volume that merely moved along with its body keeps its local pose and needs no work.
        // The stored pose is not updated here, so small drifts add up against it until they pass
        // the tolerance.
        if (Near(local, proxy.local)) return;
        proxy.local = local;
        body->compound->updateChildTransform(proxy.compoundIndex, local, true);
        // Moving a child can change the compound's inertia and its bounds, so both are brought up
        // to date.
        UpdateMass(*body);
        Refresh(*body->body);
    } else if (proxy.object) {
        proxy.object->setWorldTransform(ShapeBuilder::WorldPose(proxy));
        Refresh(*proxy.object);
    }
}

// --- stepping ---

void PhysicsWorld::Step(float dt) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0)) return;
    SyncTransforms();
    ApplyMotion(dt);
    collector_->BeginStep();
    // With zero substeps Bullet advances once by exactly dt, with no leftover time carried over
    // and no interpolation.
    bullet_->stepSimulation(dt, 0, dt);
    WriteBack();
    tracker_.EndStep(collector_->contacts());
}

// Forces and torques are scaled by dt and divided by mass or inertia, accelerations only scaled by
// dt, impulses only divided, and velocity changes added as they are. With mass 2 and dt 0.02, a
// force of 10 adds 0.1 to the velocity and an impulse of 10 adds 5.
void PhysicsWorld::ApplyMotion(float dt) {
    for (auto& proxy : bodies_) {
        BodyProxy& body = *proxy;
        Rigidbody& rb = *body.rigidbody;
        if (!body.kinematic) {
            // The same lower limit as in UpdateMass, which also keeps the divisions below from
            // dividing by zero.
            const float mass = std::max(rb.mass_, smallestMass);
            Vector3 v = rb.velocity_;
            if (rb.useGravity_) v += gravity * dt;
            v += (rb.force_ / mass + rb.acceleration_) * dt + rb.impulse_ / mass + rb.velocityChange_;
            const btMatrix3x3& inverseInertia = body.body->getInvInertiaTensorWorld();
            Vector3 w = rb.angularVelocity_ +
                        FromBullet(inverseInertia * ToBullet(rb.torque_ * dt + rb.angularImpulse_)) +
                        rb.angularAcceleration_ * dt + rb.angularVelocityChange_;
            // For drag of zero or more the factor stays between 0 and 1, so drag cannot reverse
            // the motion. Drag 100 with dt 0.02 gives 1/3, where 1 - dt * drag would give -1.
            v *= 1.0f / (1.0f + dt * rb.drag_);
            w *= 1.0f / (1.0f + dt * rb.angularDrag_);
            for (int axis = 0; axis < 3; ++axis) {
                if (rb.constraints_ & (RigidbodyConstraints::FreezePositionX << axis)) v[axis] = 0;
                if (rb.constraints_ & (RigidbodyConstraints::FreezeRotationX << axis)) w[axis] = 0;
            }
            rb.velocity_ = v;
            rb.angularVelocity_ = w;
            body.body->setLinearVelocity(ToBullet(v));
            body.body->setAngularVelocity(ToBullet(w));
        }
        // Cleared for kinematic bodies as well, so forces gathered meanwhile do not burst out when
        // the body becomes dynamic.
        rb.force_ = rb.acceleration_ = rb.impulse_ = rb.velocityChange_ = Vector3();
        rb.torque_ = rb.angularAcceleration_ = rb.angularImpulse_ = rb.angularVelocityChange_ = Vector3();
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& proxy : bodies_) {
        BodyProxy& body = *proxy;
        if (body.kinematic) continue;
        btRigidBody& rb = *body.body;
        body.rigidbody->velocity_ = FromBullet(rb.getLinearVelocity());
        body.rigidbody->angularVelocity_ = FromBullet(rb.getAngularVelocity());
        btTransform& now = rb.getWorldTransform();
        bool turned = !(now.getBasis() == body.pose.getBasis());
        if (turned && rb.getAngularVelocity().isZero()) {
            // Only rounding in Bullet's integration: keep the rotation exactly as it was.
            now.setBasis(body.pose.getBasis());
            rb.setInterpolationWorldTransform(now);
            turned = false;
        }
        const bool moved = now.getOrigin() != body.pose.getOrigin();
        // A body at rest leaves its transform untouched, so its version does not change because of
        // the step.
        if (!moved && !turned) continue;
        body.pose = now;
        Transform& t = *body.transform;
        if (turned) {
            body.rotation = FromBullet(now.getRotation());
            t.SetPositionAndRotation(FromBullet(now.getOrigin()), body.rotation);
        } else {
            // Writing the position alone spares the rotation a needless round trip through
            // Bullet's matrix.
            t.SetPosition(FromBullet(now.getOrigin()));
        }
        // Records the version produced by this very write. Otherwise the next SyncTransforms would
        // take it for an outside move and teleport the body.
        body.syncedVersion = t.version();
        // The body's volumes moved with it: the compound's children by themselves, the
        // standalone ones (triggers, meshes) here.
        for (ColliderProxy* c : body.colliders) {
            // The body's move can change its colliders' versions too, so they are stamped as
            // synced to avoid repeating the work next time.
            c->syncedVersion = c->transform->version();
            if (!c->inCompound && c->object) {
                c->object->setWorldTransform(ShapeBuilder::WorldPose(*c));
                Refresh(*c->object);
            }
        }
    }
}

}  // namespace engine::detail
