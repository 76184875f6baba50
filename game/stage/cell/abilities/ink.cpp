/*
 * Supplies the ink cloud's particle template and turns a particle's strength into blindness.
 */
#include "game/stage/cell/abilities/ink.h"

#include "game/creature/stage_stock.h"
#include "game/stage/cell/creature.h"

namespace Stage::Cell {

engine::SceneObject& Ink::GetParticleSystemTemplate(Stage::Cell::StageStock& stageStock) const { return *stageStock.inkEffect; }

void Ink::SetEffect(Creature& target, float strength) {
    // A strength of exactly 0.4 does not blind.
    if (strength > blindingStrength) target.Blind();
}

}  // namespace Stage::Cell
