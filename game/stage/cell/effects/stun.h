#pragma once
// Stun: the creature neither moves nor turns, begins no ability and takes no new effect for
// 2 seconds. Arriving, a stun-type effect cancels every other effect and ability.

#include "game/stage/cell/creature.h"
#include "game/stage/cell/effects/effect.h"

namespace Stage::Cell {

class Stun : public Effect {
public:
    static constexpr float durationSeconds = 2;

    // Stands still: no movement, no turning.
    class Behaviour : public Creature::Behaviour {
    public:
        float MovementSpeed() const override { return 0; }
        float RotationSpeed() const override { return 0; }
    };

    explicit Stun(Creature& creature) : Stun(creature, durationSeconds) {}

    float Duration() const override { return durationSeconds; }
    Name Type() const override { return Name::Stun; }
    void OnBegin() override;
    void OnEnd() override;

    Behaviour behaviour;

protected:
    Stun(Creature& creature, float seconds) : Effect(creature, seconds) {}
};

}  // namespace Stage::Cell
