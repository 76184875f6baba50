/*
 * A piece of meat is placed, read and thrown through its physics body, and its whole object is
 * destroyed when it is eaten.
 */
#include "game/stage/cell/meat.h"

#include "engine/core/scene_object.h"
#include "game/app/random_utils.h"

namespace Stage::Cell {

void Meat::Awake() {
    // A body already set is kept; the lookup only fills a gap.
    if (!rigidbody) rigidbody = GetComponent<engine::Rigidbody>();
    if (!mainCollider) mainCollider = GetComponent<engine::Collider>();
}

engine::Vector3 Meat::Position() const { return rigidbody->position(); }

void Meat::SetPosition(engine::Vector3 value) { rigidbody->SetPosition(value); }

void Meat::OnEat(IPredator& predator) {
    (void)predator;
    engine::Destroy(sceneObject());
}

void Meat::ThrowSomewhere() { rigidbody->SetVelocity(RandomUtils::NormalizedVector3() * throwStrength); }

}  // namespace Stage::Cell
