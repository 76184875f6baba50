#pragma once
// PassiveEffect: lasts while something holds it, not for a time. Each holder that adds it
// again counts once more, and each release counts once less: the effect ends with the last.

#include "game/stage/cell/effects/effect.h"

namespace Stage::Cell {

class PassiveEffect : public Effect {
public:
    explicit PassiveEffect(Creature& creature) : Effect(creature, 0) {}

    float Duration() const override { return 0; }
    Name Type() const override { return Name::EnabledDrag; }
    // One holder less; the last one ends the effect.
    void TryEnd() override;
    // Time does not end it.
    void Update() override {}
    // One holder more (the same effect was added again).
    void OnReset() override { usageAmount += 1; }

    int usageAmount = 1;
};

}  // namespace Stage::Cell
