#pragma once
// Hunt: the lunge of a jaw at food. For 0.2 s the creature darts at the food jaw first, the
// food passing through bodies meanwhile; then it eats the food if that still exists. A
// stun-type effect arriving first calls the lunge off: the food is not eaten and blocks again.

#include "engine/core/ref.h"
#include "game/stage/cell/creature.h"
#include "game/stage/cell/effects/effect.h"

namespace Stage::Cell {

class Hunt : public Effect {
public:
    static constexpr float durationSeconds = 0.2f;
    // The lunge's speed, in base speeds (Creature::moveSpeed) per step.
    static constexpr float speedBoost = 1.8f;
    static constexpr float rotationBoost = 4;

    // Every creature lunges at the same speed whatever its speed upgrades: the movement
    // multiplier undoes the creature's own speed at construction.
    class Behaviour : public Creature::Behaviour {
    public:
        explicit Behaviour(const Creature& creature) : speed(speedBoost / (creature.speed / Creature::moveSpeed)) {}
        float MovementSpeed() const override { return speed; }
        float RotationSpeed() const override { return rotationBoost; }
        bool Priority() const override { return true; }

        const float speed;
    };

    Hunt(Creature& creature, Food& food);

    float Duration() const override { return durationSeconds; }
    Name Type() const override { return Name::Hunt; }
    // The lunge begins: the creature turns to the food, which stops blocking bodies.
    void OnBegin() override;
    // The lunge is over: the creature eats the food, if it still exists.
    void OnEnd() override;
    // Called off: the food, if it still exists, blocks bodies again and is not eaten.
    void Cancel() override;

    const engine::Ref<Food> food;
    Behaviour behaviour;

private:
    void StopLunge();
};

}  // namespace Stage::Cell
