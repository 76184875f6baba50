#pragma once
// HealthPowerUpObject: the object of the power-up that heals; its effect is a HealthPowerUp.

#include "game/stage/cell/effects/health_power_up.h"
#include "game/stage/cell/environment/power_up_object.h"

namespace Stage::Cell {

class HealthPowerUpObject : public PowerUpObject {
    ENGINE_COMPONENT(HealthPowerUpObject)
public:
    std::shared_ptr<Effect> GetPowerUp(Creature& creature) override {
        return std::make_shared<HealthPowerUp>(creature, sceneObject());
    }
};

}  // namespace Stage::Cell
