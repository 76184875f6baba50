/*
 * Gives a freed power-up two ways to go: the countdown begun in Start, or the touch of a creature
 * that is not an enemy. A touch builds the effect and offers it to the creature, and the answer
 * decides whether the scene object lives on.
 */
#include "game/stage/cell/environment/power_up_object.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/stage/cell/creature.h"

namespace Stage::Cell {

void PowerUpObject::Start() { StartRoutine("DestroyAfterLifeTime", DestroyAfterLifeTime()); }

engine::Routine PowerUpObject::DestroyAfterLifeTime() {
    const engine::WaitSeconds life{lifeTime};
    co_await life;
    engine::Destroy(sceneObject());
}

void PowerUpObject::OnTriggerEnter(engine::Collider& other) {
    Creature* creature = nullptr;
    if (!Food::TryGet(other, creature) || creature->IsEnemy()) return;
    if (creature->TryAddEffect(GetPowerUp(*creature))) {
        // The object stays as the effect's moon; the effect destroys it when it ends.
        if (auto* collider = GetComponent<engine::Collider>()) engine::Destroy(*collider);
        // Only the component goes, not its scene object: the countdown was started on this
        // component and must not destroy the moon while the effect still runs.
        engine::Destroy(*this);
    } else {
        // A refused effect uses the object up as well.
        engine::Destroy(sceneObject());
    }
}

}  // namespace Stage::Cell
