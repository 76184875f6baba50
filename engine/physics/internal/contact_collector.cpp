/*
 * Hooks into Bullet's collision step in two places: PairFilter decides which broadphase pairs
 * exist, and Dispatcher runs the algorithm of each remaining pair with a ContactResult that
 * receives the points. ContactResult maps leaf shapes back to colliders, records close contacts
 * through Record, and hands Bullet's manifold only those between two solid colliders. The records
 * pile up in contacts_ until BeginStep clears them, so that call belongs before each step.
 */
#include "engine/physics/internal/contact_collector.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/core/scene_object.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/physics.h"

namespace engine::detail {

namespace {

// Sees every contact point the collision algorithms produce, leaf shape by leaf shape.
class ContactResult final : public btManifoldResult {
public:
    ContactResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, ContactCollector& collector)
        : btManifoldResult(a, b), collector_(collector) {}

    void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) override {
        if (!m_manifoldPtr) return;
        // The algorithms speak in the manifold's order: the normal points towards the
        // manifold's first object and the point lies on its second.
        const bool swapped = m_manifoldPtr->getBody0() != m_body0Wrap->getCollisionObject();
        // The two wrappers may stand in the opposite order to the manifold's bodies, so they are
        // exchanged here before the normal and point are assigned to a side.
        const btCollisionObjectWrapper* towards = swapped ? m_body1Wrap : m_body0Wrap;
        const btCollisionObjectWrapper* on = swapped ? m_body0Wrap : m_body1Wrap;
        ColliderProxy* first = ContactCollector::Identify(towards);
        ColliderProxy* second = ContactCollector::Identify(on);
        if (!first || !second) return;
        // Layers are compared here and not in the pair filter, because one Bullet object can carry
        // several colliders and the leaf shape tells which one touched.
        if (!collector_.LayersCollide(*first, *second)) {
            // Drop what the solver still remembers of a pair that stopped colliding.
            m_manifoldPtr->clearManifold();
            return;
        }
        // The point on the first side is the point on the second moved along the normal by depth,
        // which is negative in overlap: height 1.0, an upward normal and depth -0.2 give 0.8.
        if (depth < Physics::contactOffset)
            collector_.Record(first, second, FromBullet(pointOnB + normalOnB * depth), FromBullet(pointOnB),
                              FromBullet(normalOnB), depth);
        // The base call stores the point in the manifold that the solver reads. Skipping it for
        // triggers lets bodies pass through, while the record above still reports the touch.
        if (!first->trigger && !second->trigger) btManifoldResult::addContactPoint(normalOnB, pointOnB, depth);
    }

private:
    ContactCollector& collector_;
};

}  // namespace

class ContactCollector::Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration& configuration, ContactCollector& collector)
        : btCollisionDispatcher(&configuration), collector_(collector) {
        setNearCallback(&Dispatcher::NearCallback);
    }

    // Bodies never sleep and the pair filter has already judged the pair.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return TagOf(a) && TagOf(b);
    }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info) {
        // Bullet takes a plain function pointer and passes the dispatcher back; the cast holds
        // because the constructor installs this callback on a Dispatcher.
        auto& dispatcher = static_cast<Dispatcher&>(base);
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!dispatcher.needsCollision(a, b)) return;
        btCollisionObjectWrapper aWrap(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
        btCollisionObjectWrapper bWrap(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
        // The algorithm stays with the pair while the broadphase keeps it, so it is looked up once
        // and its manifold carries over from step to step.
        if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&aWrap, &bWrap, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        if (!pair.m_algorithm) return;
        ContactResult result(&aWrap, &bWrap, dispatcher.collector_);
        pair.m_algorithm->processCollision(&aWrap, &bWrap, info, &result);
    }

    ContactCollector& collector_;
};

class ContactCollector::PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectTag* a = TagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const ObjectTag* b = TagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if (!a->body && !b->body) return false;  // a pair needs at least one body
        // A static collider has a null body, so it differs from any real body and the pair passes.
        return a->body != b->body;               // a body's colliders never meet each other
    }
};

// The dispatcher merely stores the reference to *this; contacts_ is declared after it and does not
// exist yet at this point.
ContactCollector::ContactCollector(btCollisionConfiguration& configuration, const LayerMatrix& layers)
    : layers_(layers), dispatcher_(std::make_unique<Dispatcher>(configuration, *this)),
      filter_(std::make_unique<PairFilter>()) {}

// Defined here because unique_ptr needs the complete Dispatcher and PairFilter types to delete
// them.
ContactCollector::~ContactCollector() = default;

btCollisionDispatcher& ContactCollector::dispatcher() { return *dispatcher_; }
btOverlapFilterCallback& ContactCollector::pairFilter() { return *filter_; }

ColliderProxy* ContactCollector::Identify(const btCollisionObjectWrapper* leaf) {
    // A triangle of a mesh or a child of a compound sits below the shape that carries the tag.
    for (const btCollisionObjectWrapper* w = leaf; w; w = w->m_parent)
        if (void* proxy = w->getCollisionShape()->getUserPointer()) return static_cast<ColliderProxy*>(proxy);
    return nullptr;
}

bool ContactCollector::LayersCollide(const ColliderProxy& a, const ColliderProxy& b) const {
    return layers_.Collide(a.collider->sceneObject().layer(), b.collider->sceneObject().layer());
}

void ContactCollector::Record(ColliderProxy* first, ColliderProxy* second, Vector3 pointOnFirst, Vector3 pointOnSecond,
                              Vector3 normalTowardsFirst, float distance) {
    RawContact c;
    // Putting the smaller id first gives a pair the same order however Bullet reports it. Swapping
    // the sides also swaps the points and negates the normal: ids 7 and 3 with normal (0, 1, 0)
    // are stored as a = 3, b = 7 and (0, -1, 0), still from b towards a.
    if (first->id < second->id) {
        c = {first, second, pointOnFirst, pointOnSecond, normalTowardsFirst, distance};
    } else {
        c = {second, first, pointOnSecond, pointOnFirst, -normalTowardsFirst, distance};
    }
    contacts_.push_back(c);
}

}  // namespace engine::detail
