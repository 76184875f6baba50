/*
 * Adds its third of a point first, then lets PowerUp move the circling object.
 */
#include "game/stage/cell/effects/stamina_power_up.h"

#include "game/stage/cell/creature.h"

namespace Stage::Cell {

void StaminaPowerUp::OnUpdate() {
    creature.SetStamina(staminaRegeneration);
    PowerUp::OnUpdate();
}

}  // namespace Stage::Cell
