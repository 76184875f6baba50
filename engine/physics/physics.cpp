/*
 * Forwards the static physics calls to the one running module and its PhysicsWorld. The
 * constructor registers the module in a file-level pointer that the static functions go through,
 * and without a module they fall back to a default, an empty result or no action. Ray casts are
 * sphere casts of radius zero, and overlap queries build a temporary Bullet shape. Each query has
 * the world take changed transforms before it tests anything, so results match the current
 * placements.
 */
#include "engine/physics/physics.h"

#include <cassert>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/physics_queries.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
// Not owned: the constructor sets it and the destructor clears it.
Physics* currentPhysics = nullptr;

detail::PhysicsQueries::Filter MakeFilter(int layerMask, QueryTriggerInteraction triggers,
                                          IgnoredBodies ignoredBodies = {}) {
    // Designates triggers as wanted only for Collide; the span is passed on as a view, so the
    // caller's array must outlive the query.
    return {layerMask, triggers == QueryTriggerInteraction::Collide, ignoredBodies};
}

// Below this length a capsule query is a sphere query.
constexpr float shortestCapsule = 1e-6f;
}  // namespace

Physics::Physics() : world_(std::make_unique<detail::PhysicsWorld>()) {
    assert(!currentPhysics && "one physics module runs at a time");
    currentPhysics = this;
    // Bodies and colliders that were enabled before the module existed join it now.
    if (World::exists()) {
        // Objects that are disabled or inactive are passed over here; a Rigidbody adds itself
        // later from its OnEnable.
        for (Rigidbody* body : World::current().FindObjectsOfType<Rigidbody>())
            if (body->isActiveAndEnabled()) world_->AddBody(*body);
        for (Collider* collider : World::current().FindObjectsOfType<Collider>())
            if (collider->isActiveAndEnabled()) world_->AddCollider(*collider);
    }
}

Physics::~Physics() {
    world_.reset();
    // With asserts compiled out, a second module takes over the pointer, and destroying the first
    // must not unregister it.
    if (currentPhysics == this) currentPhysics = nullptr;
}

Physics* Physics::current() { return currentPhysics; }

// --- settings ---

Vector3 Physics::gravity() { return currentPhysics ? currentPhysics->world_->gravity : Vector3(0, -9.81f, 0); }

void Physics::SetGravity(Vector3 value) {
    assert(currentPhysics && "no physics module is running");
    // With asserts compiled out, a value set while no module runs is dropped, and gravity() goes
    // on returning its default.
    if (currentPhysics) currentPhysics->world_->gravity = value;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    assert(currentPhysics && "no physics module is running");
    assert(detail::LayerMatrix::Valid(layer1) && detail::LayerMatrix::Valid(layer2) && "layers are 0..31");
    if (currentPhysics) currentPhysics->world_->layers().SetIgnored(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Without a module no pair counts as ignored, matching the rule that everything collides by
    // default.
    return currentPhysics && !currentPhysics->world_->layers().Collide(layer1, layer2);
}

// --- queries ---

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers, IgnoredBodies ignoredBodies) {
    return SphereCast(origin, 0, direction, hit, maxDistance, layerMask, triggers, ignoredBodies);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers, IgnoredBodies ignoredBodies) {
    // Without a module `hit` is left untouched, so callers must go by the return value.
    if (!currentPhysics) return false;
    detail::PhysicsWorld& world = *currentPhysics->world_;
    world.SyncTransforms();
    return detail::PhysicsQueries::Cast(world, origin, radius, direction, maxDistance,
                                        MakeFilter(layerMask, triggers, ignoredBodies), hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    OverlapSphere(position, radius, found, layerMask, triggers);
    return found;
}

int Physics::OverlapSphere(Vector3 position, float radius, std::vector<Collider*>& results, int layerMask,
                           QueryTriggerInteraction triggers, IgnoredBodies ignoredBodies) {
    // Cleared before the early return, so a failed call never leaves the previous query's
    // colliders in the list.
    results.clear();
    // Written as a negated comparison so that a NaN radius is rejected along with negative ones;
    // `radius < 0` would let NaN through.
    if (!currentPhysics || !(radius >= 0)) return 0;
    detail::PhysicsWorld& world = *currentPhysics->world_;
    world.SyncTransforms();
    btSphereShape sphere(radius);
    detail::PhysicsQueries::Overlap(world, sphere, detail::ToBullet(position, Quaternion::identity),
                                    MakeFilter(layerMask, triggers, ignoredBodies), false, &results);
    return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask,
                                               QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    OverlapCapsule(point0, point1, radius, found, layerMask, triggers);
    return found;
}

int Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, std::vector<Collider*>& results,
                            int layerMask, QueryTriggerInteraction triggers, IgnoredBodies ignoredBodies) {
    const Vector3 axis = point1 - point0;
    const float length = axis.magnitude();
    // Nearly equal end points give no usable direction, and dividing by a zero length below would
    // produce NaN. The sphere at point0 differs from the capsule by less than 1e-6.
    if (length < shortestCapsule) return OverlapSphere(point0, radius, results, layerMask, triggers, ignoredBodies);
    results.clear();
    if (!currentPhysics || !(radius >= 0)) return 0;
    detail::PhysicsWorld& world = *currentPhysics->world_;
    world.SyncTransforms();
    // Bullet's capsule height is the distance between the cap centres, which is exactly the
    // segment length. Points (0, 0, 0) and (0, 0, 4) with radius 1 give height 4 and a total
    // extent of 6, centred on (0, 0, 2).
    btCapsuleShape capsule(radius, length);  // along its local y axis
    // Turns the capsule's y axis onto the segment. Roll about that axis is irrelevant because the
    // capsule is round.
    const Quaternion rotation = Quaternion::FromToRotation(Vector3::up, axis / length);
    detail::PhysicsQueries::Overlap(world, capsule, detail::ToBullet((point0 + point1) * 0.5f, rotation),
                                    MakeFilter(layerMask, triggers, ignoredBodies), false, &results);
    return static_cast<int>(results.size());
}

void Physics::SyncTransforms() {
    if (currentPhysics) currentPhysics->world_->SyncTransforms();
}

// --- contact reports ---

Collider* Physics::touchedCollider() { return currentPhysics ? currentPhysics->world_->tracker().touched() : nullptr; }

// --- module hooks ---

void Physics::PhysicsStep(float dt) { world_->Step(dt); }

}  // namespace engine
