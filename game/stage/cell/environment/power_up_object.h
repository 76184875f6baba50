#pragma once
// PowerUpObject: a power-up freed from a bubble. Uncollected, it vanishes after 10 s. The
// player's creature that touches it takes its effect, and the object then circles the creature
// as the effect's moon until the effect ends; enemies pass it by.

#include <memory>

#include "engine/core/routine.h"
#include "game/stage/cell/environment/interactive_object.h"

namespace Stage::Cell {

class Creature;
class Effect;

class PowerUpObject : public InteractiveObject {
public:
    static constexpr float lifeTime = 10;

    // A new effect of this power-up, bound to the creature and to this object.
    virtual std::shared_ptr<Effect> GetPowerUp(Creature& creature) = 0;

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine DestroyAfterLifeTime();
};

}  // namespace Stage::Cell
