#pragma once
// StaminaPowerUp: the power-up that refills stamina.

#include "game/stage/cell/effects/power_up.h"

namespace Stage::Cell {

// 1/3 stamina a step: 50 over the whole effect.
class StaminaPowerUp : public PowerUp {
public:
    static constexpr float staminaRegeneration = 1.0f / 3.0f;

    using PowerUp::PowerUp;

    Name Type() const override { return Name::StaminaPowerUp; }
    void OnUpdate() override;
};

}  // namespace Stage::Cell
