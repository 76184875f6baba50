#pragma once
// Stage::Cell::CreatureTemplate: the cell stage's creature template component. It binds a new
// creature to the template's object, body and capsule, and once the body is built fits the
// capsule to it: along the body, or across it for a body wider than long.

#include "engine/core/ref.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/creature/creature_template.h"

namespace Stage::Cell {

class Creature;

class CreatureTemplate : public Stage::CreatureTemplate {
    ENGINE_COMPONENT(CreatureTemplate)
public:
    // `creature` must be a Stage::Cell::Creature.
    void Begin(engine::Component& creature) override;
    // Fits the capsule to the built body while it is unmoved and unscaled, then removes itself.
    void End(CreatureBuilder& creatureBuilder) override;

    // Set in the template.
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    engine::Ref<engine::Rigidbody> rigidbody;
    // The creature bound by Begin.
    engine::Ref<Creature> creature;
};

}  // namespace Stage::Cell
