#pragma once
// ActiveEffect: an effect that works on every physics step of its time (a power-up's
// regeneration), not only when it begins and ends.

#include "game/stage/cell/effects/effect.h"

namespace Stage::Cell {

class ActiveEffect : public Effect {
public:
    using Effect::Effect;

    // The step's work, done before the step is counted.
    virtual void OnUpdate() = 0;
    // OnUpdate, then one step of progress and the end once the duration is reached.
    void Update() override;
};

}  // namespace Stage::Cell
