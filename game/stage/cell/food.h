#pragma once
// Food: everything that can be eaten in the cell stage: every creature and every piece of meat.
// Mouths, suckers and sensors find food by looking for a Food on the collider they touch.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/stage/cell/food_type.h"

namespace Stage::Cell {

class IPredator;
class Creature;

class Food : public engine::Behaviour {
public:
    // --- finding food ---
    // The Food on the collider's own scene object, if any.
    static bool TryGet(const engine::Collider& collider, Food*& food);
    template <class T>
    static bool TryGet(const engine::Collider& collider, T*& food) {
        food = collider.sceneObject().GetComponent<T>();
        return food != nullptr;
    }

    // --- what it is ---
    virtual engine::Vector3 Position() const = 0;
    virtual void SetPosition(engine::Vector3 value) = 0;
    // The size class it counts as when eaten.
    virtual int Size() const = 0;
    virtual FoodType Type() const = 0;
    virtual bool IsDangerousTo(Creature& creature) const = 0;
    virtual void OnEat(IPredator& predator) = 0;
    virtual bool ShouldBeIgnored(Creature& creature) const = 0;

    // --- blocking ---
    // The main collider becomes solid: the food blocks bodies again.
    virtual void Active();
    // The main collider becomes a trigger: bodies pass through it (while it is hunted or sucked).
    virtual void Deactive();

    // The collider that blocks other bodies (a creature's capsule).
    engine::Ref<engine::Collider> mainCollider;
};

}  // namespace Stage::Cell
