#pragma once
// Sensor: an enemy's sense of what comes near: a trigger sphere of radius 8 around it on the
// body layer. Any food that enters it is shown to the enemy, which flees from it, follows it
// or lets it be. Blinding switches it off; seeing again switches it back on, and it then senses
// afresh everything already around it.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace Stage::Cell {

class Enemy;

class Sensor : public engine::Behaviour {
    ENGINE_COMPONENT(Sensor)
public:
    // The sensing radius; the template's trigger sphere has it.
    static constexpr float radius = 8;

    // Binds the owner and finds the trigger sphere on the sensor's object.
    void Begin(Enemy& enemy);
    void Enable();
    void Disable();

    engine::Ref<Enemy> enemy;
    engine::Ref<engine::Collider> collider;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Stage::Cell
