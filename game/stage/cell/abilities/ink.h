#pragma once
// Ink: a dark cloud. A creature other than the owner (its allies too) that touches a particle
// denser than 0.4 alpha is blinded, and stays blind while it stays in the cloud. An enemy
// throws ink when it runs away.

#include "game/stage/cell/abilities/throwin_ability.h"

namespace Stage::Cell {

class Ink : public ThrowinAbility {
    ENGINE_COMPONENT(Ink)
public:
    static constexpr float costPerSecond = 25;
    // A particle blinds only when its alpha is above this.
    static constexpr float blindingStrength = 0.4f;

    engine::SceneObject& GetParticleSystemTemplate(Stage::Cell::StageStock& stageStock) const override;
    void SetEffect(Creature& target, float strength) override;
    float CostPerSecond() const override { return costPerSecond; }
};

}  // namespace Stage::Cell
