/*
 * Runs overlap tests and casts against the Bullet world and translates the hits into colliders.
 * Cast first calls Overlap at its start, which writes a fresh stamp into the queryStamp of the
 * colliders found there; the ray or sweep then skips those carrying it. Filtering happens twice:
 * MayAccept judges a whole Bullet object before the shape tests, and Accepts judges the single
 * collider once a hit names it. The stamps live on shared proxies, so no other overlap may come
 * between a cast's two stages.
 */
#include "engine/physics/internal/physics_queries.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/scene_object.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/shape_builder.h"
#include "engine/physics/internal/proxies.h"

namespace engine::detail {

namespace {

// A ray's start is "inside" a volume when a ball this small around it overlaps the volume.
constexpr float startProbeRadius = 1e-4f;

bool MayAccept(const PhysicsQueries::Filter& filter, const btBroadphaseProxy* proxy, std::uint64_t passed = 0) {
    return filter.MayAccept(TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), passed);
}

// The collider a cast met: the object's own, or the compound child that the hit names.
ColliderProxy* FromHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    const ObjectTag* tag = TagOf(object);
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    // An object without a collider of its own is a body's compound, and m_triangleIndex then
    // carries the index of the child that was hit. An index outside the children gives null, which
    // Accepts refuses.
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    if (!info || info->m_triangleIndex < 0 || info->m_triangleIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderProxy*>(compound->getChildShape(info->m_triangleIndex)->getUserPointer());
}

// The world normal of a mesh triangle (scale included), facing against the cast.
Vector3 MeshNormal(const ColliderProxy& proxy, int triangle, Vector3 direction, Vector3 fallback) {
    const MeshSurface& mesh = *proxy.mesh;
    const std::size_t first = static_cast<std::size_t>(triangle) * 3;
    // Triangle 2 uses indices 6, 7 and 8, so the list must hold at least 9. A hit without a
    // triangle arrives as -1 and keeps the fallback.
    if (triangle < 0 || first + 2 >= mesh.indices.size()) return fallback;
    const btTransform pose = ShapeBuilder::WorldPose(proxy);
    auto corner = [&](std::size_t k) {
        Vector3 v = mesh.vertices[static_cast<std::size_t>(mesh.indices[first + k])];
        // The corners are scaled before the cross product is taken, so the normal stays
        // perpendicular to the triangle under uneven scale.
        return FromBullet(pose * ToBullet(Vector3::Scale(v, proxy.builtScale)));
    };
    Vector3 a = corner(0), b = corner(1), c = corner(2);
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    // A triangle without area has no direction of its own.
    if (n.sqrMagnitude() == 0) return fallback;
    // Winding order or a mirroring scale can leave the normal pointing along the cast, so it is
    // turned to face the start.
    return Vector3::Dot(n, direction) > 0 ? -n : n;
}

// Limits a cast to the distance at which it has left the world, so an infinite maxDistance still
// gives a finite end point. With the farthest corner 50 away and radius 0.5, infinity becomes
// 51.5, while a maxDistance of 10 stays 10.
float CastLength(PhysicsWorld& world, Vector3 origin, float maxDistance, float radius) {
    btVector3 lo, hi;
    world.bullet().getBroadphase()->getBroadphaseAabb(lo, hi);
    float reach = 0;
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 p(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(), corner & 4 ? hi.z() : lo.z());
        reach = std::max(reach, (p - origin).magnitude());
    }
    // Nothing lies farther than the far corner of the world's box.
    return std::min(std::max(0.0f, maxDistance), reach + radius + 1.0f);
}

struct Candidate {
    ColliderProxy* proxy = nullptr;
    float fraction = 1;
    Vector3 point, normal;
    int triangle = -1;
};

class NearestRay final : public btCollisionWorld::RayResultCallback {
public:
    // Colliders marked with `excluded` hold the start.
    NearestRay(const PhysicsQueries::Filter& filter, std::uint64_t excluded, btVector3 from, btVector3 to)
        : filter_(filter), excluded_(excluded), from_(from), to_(to) {
        // Selects Bullet's GJK-based ray test for convex shapes instead of its default sub-simplex
        // one.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(filter_, proxy, excluded_); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderProxy* proxy = FromHit(r.m_collisionObject, r.m_localShapeInfo);
        // Accepts refuses null, so the proxy can be dereferenced after it. Returning the old
        // fraction leaves the search bound alone, and a refused collider hides nothing behind it.
        if (!filter_.Accepts(proxy) || proxy->queryStamp == excluded_ || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best.proxy = proxy;
        best.fraction = r.m_hitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        best.normal = FromBullet(normal);
        best.point = FromBullet(from_.lerp(to_, r.m_hitFraction));
        // For a compound the same field names a child, so it is kept as a triangle only for
        // meshes.
        best.triangle = proxy->isMesh && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
    Candidate best;

private:
    const PhysicsQueries::Filter& filter_;
    std::uint64_t excluded_;
    btVector3 from_, to_;
};

class NearestSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    // Colliders marked with `excluded` hold the start.
    NearestSweep(const PhysicsQueries::Filter& filter, std::uint64_t excluded) : filter_(filter), excluded_(excluded) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(filter_, proxy, excluded_); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderProxy* proxy = FromHit(r.m_hitCollisionObject, r.m_localShapeInfo);
        // The object-level test lets a compound through when just one of its volumes is wanted, so
        // the child that was hit is checked here again.
        if (!filter_.Accepts(proxy) || proxy->queryStamp == excluded_ || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best.proxy = proxy;
        best.fraction = r.m_hitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        best.normal = FromBullet(normal);
        // Despite its name, Bullet fills this field with a world-space point for sweeps, so it
        // needs no transform, unlike a local normal.
        best.point = FromBullet(r.m_hitPointLocal);
        best.triangle = proxy->isMesh && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
    Candidate best;

private:
    const PhysicsQueries::Filter& filter_;
    std::uint64_t excluded_;
};

class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject& probe, const PhysicsQueries::Filter& filter, bool strict,
                     std::uint64_t stamp, std::vector<Collider*>* out)
        : probe_(probe), filter_(filter), strict_(strict), stamp_(stamp), out_(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != &probe_ && MayAccept(filter_, proxy);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet may report the probe on either side of the contact.
        const btCollisionObjectWrapper* other = a->getCollisionObject() == &probe_ ? b : a;
        ColliderProxy* proxy = ContactCollector::Identify(other);
        const float distance = point.getDistance();
        // A strict test needs real penetration, with a distance below 0; otherwise touching at
        // exactly 0 counts too.
        if (!filter_.Accepts(proxy) || (strict_ ? distance >= 0 : distance > 0)) return 0;
        // One collider can produce several contact points; the stamp lets it into the list once.
        // With a null out_ the marking is the whole result.
        if (proxy->queryStamp != stamp_) {
            proxy->queryStamp = stamp_;
            if (out_) out_->push_back(proxy->collider);
        }
        return 0;
    }

private:
    const btCollisionObject& probe_;
    const PhysicsQueries::Filter& filter_;
    bool strict_;
    std::uint64_t stamp_;
    std::vector<Collider*>* out_;
};

}  // namespace

bool PhysicsQueries::Filter::Accepts(const ColliderProxy* proxy) const {
    if (!proxy) return false;
    const int layer = proxy->collider->sceneObject().layer();
    // Layer 3 is tested against bit value 8 of the mask. The layer is read from the object at
    // query time, so a changed layer counts at once.
    return (layerMask & (1 << layer)) != 0 && (triggers || !proxy->trigger);
}

bool PhysicsQueries::Filter::MayAccept(const ObjectTag* tag, std::uint64_t passed) const {
    if (!tag) return false;
    // Ignored bodies are checked here and not in Accepts, so a query must come through this test
    // for the list to take effect.
    if (tag->body && std::find(ignoredBodies.begin(), ignoredBodies.end(), tag->body->rigidbody) != ignoredBodies.end())
        return false;
    // A passed value of 0 means that no stamp is excluded, as in a plain overlap.
    auto wanted = [&](const ColliderProxy* c) { return Accepts(c) && (passed == 0 || c->queryStamp != passed); };
    if (tag->collider) return wanted(tag->collider);
    // A body's compound: worth testing when one of its solid volumes is wanted.
    for (const ColliderProxy* c : tag->body->colliders)
        if (c->inCompound && wanted(c)) return true;
    return false;
}

// Returns the stamp that the colliders found now carry, which tells them apart until a later query
// writes over it. `out` may be null when the marks are enough. The probe is never added to the
// world, so it can live on the stack.
std::uint64_t PhysicsQueries::Overlap(PhysicsWorld& world, const btCollisionShape& shape, const btTransform& pose,
                                      Filter filter, bool strict, std::vector<Collider*>* out) {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(pose);
    const std::uint64_t stamp = world.NextQueryStamp();
    OverlapCollector collector(probe, filter, strict, stamp, out);
    world.bullet().contactTest(&probe, collector);
    return stamp;
}

bool PhysicsQueries::Cast(PhysicsWorld& world, Vector3 origin, float radius, Vector3 direction, float maxDistance,
                          Filter filter, RaycastHit& hit) {
    const Vector3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    radius = std::max(0.0f, radius);
    const float length = CastLength(world, origin, maxDistance, radius);
    if (!(length > 0)) return false;

    // Casts pass through every volume that already holds their start.
    btSphereShape probe(radius > 0 ? radius : startProbeRadius);
    // The strict test leaves a volume that merely touches the start unmarked, so the cast can
    // still hit it. Using the cast's own filter avoids marking colliders that it would refuse
    // anyway.
    const std::uint64_t excluded = Overlap(world, probe, ToBullet(origin, Quaternion::identity), filter, true, nullptr);

    const btVector3 from = ToBullet(origin), to = ToBullet(origin + dir * length);
    Candidate best;
    if (radius > 0) {
        NearestSweep sweep(filter, excluded);
        // The probe is a sphere, so its rotation does not matter and both ends use the identity.
        world.bullet().convexSweepTest(&probe, btTransform(btQuaternion::getIdentity(), from),
                                       btTransform(btQuaternion::getIdentity(), to), sweep);
        best = sweep.best;
    } else {
        NearestRay ray(filter, excluded, from, to);
        world.bullet().rayTest(from, to, ray);
        best = ray.best;
    }
    if (!best.proxy) return false;
    hit.point = best.point;
    hit.normal = best.proxy->isMesh ? MeshNormal(*best.proxy, best.triangle, dir, best.normal.normalized())
                                    : best.normal.normalized();
    // The fraction refers to the shortened length and not to maxDistance: 0.25 of a length of 40
    // is a distance of 10.
    hit.distance = best.fraction * length;
    hit.collider = best.proxy->collider;
    hit.rigidbody = best.proxy->body() ? best.proxy->body()->rigidbody : nullptr;
    return true;
}

}  // namespace engine::detail
