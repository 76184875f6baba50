#pragma once
// StaminaPowerUpObject: the object of the power-up that refills stamina; its effect is a StaminaPowerUp.

#include "game/stage/cell/effects/stamina_power_up.h"
#include "game/stage/cell/environment/power_up_object.h"

namespace Stage::Cell {

class StaminaPowerUpObject : public PowerUpObject {
    ENGINE_COMPONENT(StaminaPowerUpObject)
public:
    std::shared_ptr<Effect> GetPowerUp(Creature& creature) override {
        return std::make_shared<StaminaPowerUp>(creature, sceneObject());
    }
};

}  // namespace Stage::Cell
