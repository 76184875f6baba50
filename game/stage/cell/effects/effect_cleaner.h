#pragma once
// EffectCleaner: a stun of no length. Arriving, it cancels every effect and ability (it is of
// the stun type); the next physics step ends it, so the creature is stunned for one step.

#include "game/stage/cell/effects/stun.h"

namespace Stage::Cell {

class EffectCleaner : public Stun {
public:
    explicit EffectCleaner(Creature& creature) : Stun(creature, 0) {}

    float Duration() const override { return 0; }
};

}  // namespace Stage::Cell
