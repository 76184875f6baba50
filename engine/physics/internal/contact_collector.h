#pragma once
// The narrow phase of the simulation as the engine needs it: it tests only the pairs that can
// report (at least one side moves with a body, and not both sides with the same one), drops
// the contacts of layers that ignore each other, keeps trigger contacts out of the solver,
// and records, collider by collider, every pair that touches in the step.

#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "engine/math/math.h"
#include "engine/physics/internal/layer_matrix.h"
#include "engine/physics/internal/proxies.h"

struct btCollisionObjectWrapper;

namespace engine::detail {

struct RawContact {
    ColliderProxy* a = nullptr;  // the side with the smaller id
    ColliderProxy* b = nullptr;
    Vector3 pointOnA, pointOnB;
    Vector3 normal;  // from b towards a
    float distance = 0;
};

class ContactCollector {
public:
    ContactCollector(btCollisionConfiguration& configuration, const LayerMatrix& layers);
    ~ContactCollector();

    btCollisionDispatcher& dispatcher();
    btOverlapFilterCallback& pairFilter();

    void BeginStep() { contacts_.clear(); }
    const std::vector<RawContact>& contacts() const { return contacts_; }

    // The collider a (possibly nested) shape of a contact or query belongs to.
    static ColliderProxy* Identify(const btCollisionObjectWrapper* leaf);
    // Whether two colliders' layers collide.
    bool LayersCollide(const ColliderProxy& a, const ColliderProxy& b) const;
    void Record(ColliderProxy* first, ColliderProxy* second, Vector3 pointOnFirst, Vector3 pointOnSecond,
                Vector3 normalTowardsFirst, float distance);

private:
    class Dispatcher;
    class PairFilter;

    const LayerMatrix& layers_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<PairFilter> filter_;
    std::vector<RawContact> contacts_;
};

}  // namespace engine::detail
