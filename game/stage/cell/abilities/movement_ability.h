#pragma once
// MovementAbility: the base of abilities that change how their creature moves (a burst of
// speed); it adds nothing to Ability.

#include "game/stage/cell/abilities/ability.h"

namespace Stage::Cell {

class MovementAbility : public Ability {};

}  // namespace Stage::Cell
