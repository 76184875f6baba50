/*
 * Passes SetHealth a change, not a total, then lets PowerUp move the circling object.
 */
#include "game/stage/cell/effects/health_power_up.h"

#include "game/stage/cell/creature.h"

namespace Stage::Cell {

void HealthPowerUp::OnUpdate() {
    creature.SetHealth(healthRegeneration);
    PowerUp::OnUpdate();
}

}  // namespace Stage::Cell
