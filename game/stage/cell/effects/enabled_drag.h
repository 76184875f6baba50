#pragma once
// EnabledDrag: while something holds it, outside forces move the creature and it slows down by
// itself; otherwise a creature does not drift at all (infinite drag).

#include "game/stage/cell/effects/passive_effect.h"

namespace Stage::Cell {

class EnabledDrag : public PassiveEffect {
public:
    static constexpr float drag = 5;

    using PassiveEffect::PassiveEffect;

    Name Type() const override { return Name::EnabledDrag; }
    void OnBegin() override;
    void OnEnd() override;
};

}  // namespace Stage::Cell
