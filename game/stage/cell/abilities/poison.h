#pragma once
// Poison: a toxic cloud. A creature of another team that touches it loses 2 health times the
// alpha of the first particle found on it, once a step however many particles it touches. An
// enemy throws poison when it runs away.

#include "game/stage/cell/abilities/throwin_ability.h"

namespace Stage::Cell {

class Poison : public ThrowinAbility {
    ENGINE_COMPONENT(Poison)
public:
    static constexpr float costPerSecond = 40;
    static constexpr float damage = 2;

    engine::SceneObject& GetParticleSystemTemplate(Stage::Cell::StageStock& stageStock) const override;
    void SetEffect(Creature& target, float strength) override;
    float CostPerSecond() const override { return costPerSecond; }
};

}  // namespace Stage::Cell
