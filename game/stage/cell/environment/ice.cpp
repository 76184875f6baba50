/*
 * Sets the shard drifting and puts a Freeze, built with the shard's model, on the creature it
 * hits.
 */
#include "game/stage/cell/environment/ice.h"

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/stage/cell/creature.h"
#include "game/stage/cell/effects/freeze.h"

namespace Stage::Cell {

void Ice::Begin(engine::Vector3 direction) {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetVelocity(direction * beginningSpeed);
}

void Ice::OnCollisionEnter(const engine::Collision& collision) {
    Creature* creature = nullptr;
    // Hits on anything but a creature do nothing, nor does a shard without a model.
    if (!collision.collider || !Food::TryGet(*collision.collider, creature) || !model) return;
    creature->TryAddEffect(std::make_shared<Freeze>(*creature, *model));
}

}  // namespace Stage::Cell
