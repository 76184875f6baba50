#pragma once
// Suck: a proboscis drinks from another creature. The owner is fed at once and the target
// loses as much health; the proboscis then rests (its trigger off) until the effect ends, so
// one proboscis drinks at most once per 20 steps.

#include "engine/core/ref.h"
#include "game/stage/cell/effects/effect.h"

namespace Stage::Cell {

class Proboscis;

class Suck : public Effect {
public:
    static constexpr float durationSeconds = 0.67777777f;
    static constexpr float damage = 10;

    // The effect belongs to the proboscis's creature.
    Suck(Proboscis& proboscis, Creature& target);

    float Duration() const override { return durationSeconds; }
    Name Type() const override { return Name::Suck; }
    void OnBegin() override;
    // The proboscis can drink again.
    void OnEnd() override;

    const engine::Ref<Creature> target;
    const engine::Ref<Proboscis> proboscis;
};

}  // namespace Stage::Cell
