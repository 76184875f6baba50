#pragma once
// Blind: ink in the eyes for 0.2 s. An enemy stops sensing while it lasts; ink keeps a creature
// blind by restarting it each step the creature touches ink.

#include "game/stage/cell/creature.h"
#include "game/stage/cell/effects/effect.h"

namespace Stage::Cell {

class Blind : public Effect {
public:
    static constexpr float durationSeconds = 0.2f;

    explicit Blind(Creature& creature) : Effect(creature, durationSeconds) {}

    float Duration() const override { return durationSeconds; }
    Name Type() const override { return Name::Blind; }
    void OnBegin() override { creature.OnBeginBlind(); }
    void OnEnd() override { creature.OnEndBlind(); }
};

}  // namespace Stage::Cell
