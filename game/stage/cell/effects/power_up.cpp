/*
 * Hands the object to AddMoon during construction, so OnBegin has nothing left to do.
 */
#include "game/stage/cell/effects/power_up.h"

#include "game/stage/cell/creature.h"

namespace Stage::Cell {

PowerUp::PowerUp(Creature& creature_, engine::SceneObject& powerUpObject)
    : ActiveEffect(creature_, durationSeconds), orbitMovement(creature_.AddMoon(powerUpObject.transform())) {}

}  // namespace Stage::Cell
