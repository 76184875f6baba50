#include "game/stage/cell/abilities/poison.h"

#include "game/creature/stage_stock.h"
#include "game/stage/cell/creature.h"

namespace Stage::Cell {

engine::SceneObject& Poison::GetParticleSystemTemplate(Stage::Cell::StageStock& stageStock) const {
    return *stageStock.poisonEffect;
}

// Same team (the owner included): no effect.
void Poison::SetEffect(Creature& target, float strength) { target.TrySetHealth(*creature, -damage * strength); }

}  // namespace Stage::Cell
