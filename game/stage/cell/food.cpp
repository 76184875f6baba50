/*
 * Finds food on a collider's own scene object, and switches a food's main collider between solid
 * and trigger; a food without one is left unchanged.
 */
#include "game/stage/cell/food.h"

#include "engine/core/scene_object.h"

namespace Stage::Cell {

bool Food::TryGet(const engine::Collider& collider, Food*& food) {
    food = collider.sceneObject().GetComponent<Food>();
    return food != nullptr;
}

void Food::Active() {
    if (mainCollider) mainCollider->SetIsTrigger(false);
}

void Food::Deactive() {
    if (mainCollider) mainCollider->SetIsTrigger(true);
}

}  // namespace Stage::Cell
