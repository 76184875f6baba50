#pragma once
// Physics: the engine module that simulates rigid bodies and collision volumes (Bullet does the
// geometry and the solving underneath; nothing of it shows here). Add one to the engine:
// `engine.AddModule(std::make_unique<engine::Physics>())`. The game reaches it through the
// static functions below, which use the running engine's module.
//
// Each fixed step it takes the placements that game code changed, steps the world once,
// writes the new placements of the bodies back to their transforms and then reports contacts:
// trigger exits, enters and stays (every step a pair touches, the step of its enter included),
// then collision enters. A pair of colliders reports only when at least one of them belongs
// to a body; collision enters need a body that is not kinematic. Colliders of the same body
// never meet. Reports go to every behaviour on each collider's object and on the object of
// the body it belongs to, including disabled behaviours (so that they can switch themselves
// on), but not to behaviours of inactive or destroyed objects. A body's object thus hears the
// reports of all its colliders (a child's sensor, jaws and spikes as well as its own volume):
// `touchedCollider()` and `Collision::thisCollider` say which of them a report is about.
//
// An exit means "left": a trigger pair reports its exit on the first step after an enter in
// which the two volumes no longer touch (or their layers stopped colliding, or neither belongs
// to a body any more). A pair that ends because one of its colliders is disabled, deactivated
// with its object or destroyed ends silently on both sides, and so does a pair whose kind a
// trigger flag switch changes (solid against solid becomes a trigger pair, or the reverse); a
// pair with a trigger on the other side stays the same pair through a switch, so it neither
// exits nor enters again. A collider switched on again (or its object shown again) starts
// afresh: it reports an enter on the next step for everything it overlaps, even for what never
// heard it leave, so that a sensor that was switched off senses again what lies around it.
// Callbacks may destroy objects and change colliders: every report is checked against the
// current state just before it is delivered.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/math.h"
#include "engine/math/ray.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class Rigidbody;

// Bodies a query passes over with all their colliders, before any shape is tested: a caster's
// own body, for one. Build it from an array: `const Rigidbody* self[] = {&body};`.
using IgnoredBodies = std::span<const Rigidbody* const>;

namespace detail {
class PhysicsWorld;
}

class Physics final : public Module {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 2;
    // Every layer but the one that ray and sphere casts skip unless named in the mask.
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    // Two volumes closer than this count as touching.
    static constexpr float contactOffset = 0.01f;

    Physics();
    Physics(const Physics&) = delete;
    ~Physics() override;

    // The running engine's physics module; null when there is none.
    static Physics* current();

    // --- settings of the running module ---
    static Vector3 gravity();
    static void SetGravity(Vector3 value);
    // Everything collides by default. Ignoring a pair of layers ends their contacts from the
    // next step on; queries are not affected (they use masks).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // --- queries ---
    // Queries see the placements as they are now (changed transforms are taken first). They
    // skip colliders whose object's layer is not in `layerMask`, triggers unless asked for,
    // the colliders of `ignoredBodies`, and — for casts — every collider that already contains
    // the start. A direction need not be of unit length; an infinite distance reaches across the
    // whole world. Casts and the overlaps that fill a given list allocate nothing once the
    // list has grown.

    // The nearest surface along the ray.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                        IgnoredBodies ignoredBodies = {});
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // The same along a ray (a camera's screen-point ray, for example).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                        IgnoredBodies ignoredBodies = {}) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers, ignoredBodies);
    }
    // The first collider met by a sphere swept along the ray; `hit.distance` is how far its
    // centre travelled, `hit.point` where it touched.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                           IgnoredBodies ignoredBodies = {});
    // Every collider that touches or lies inside the volume, each once.
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // The same into `results`, which is emptied first and keeps its storage; the count found.
    static int OverlapSphere(Vector3 position, float radius, std::vector<Collider*>& results,
                             int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                             IgnoredBodies ignoredBodies = {});
    // The capsule around the segment from `point0` to `point1`.
    static std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                                 int layerMask = AllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static int OverlapCapsule(Vector3 point0, Vector3 point1, float radius, std::vector<Collider*>& results,
                              int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                              IgnoredBodies ignoredBodies = {});

    // Takes the transforms that game code changed into the simulation now (queries and steps
    // do this by themselves).
    static void SyncTransforms();

    // --- contact reports ---
    // While a trigger report (enter, stay, exit) or a collision enter is being delivered: the
    // receiver's own collider that the report is about. Null outside a report, and once that
    // collider is destroyed.
    static Collider* touchedCollider();

    // --- module hooks ---
    void PhysicsStep(float dt) override;

    // The simulation, for the engine's colliders and bodies.
    detail::PhysicsWorld& world() { return *world_; }

private:
    std::unique_ptr<detail::PhysicsWorld> world_;
};

}  // namespace engine
