#pragma once
// HealthPowerUp: the power-up that heals.

#include "game/stage/cell/effects/power_up.h"

namespace Stage::Cell {

// 0.2 health a step: 30 over the whole effect.
class HealthPowerUp : public PowerUp {
public:
    static constexpr float healthRegeneration = 0.2f;

    using PowerUp::PowerUp;

    Name Type() const override { return Name::HealthPowerUp; }
    void OnUpdate() override;
};

}  // namespace Stage::Cell
