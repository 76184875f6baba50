/*
 * Counts holders down from 1: after one OnReset it takes two TryEnd calls to end.
 */
#include "game/stage/cell/effects/passive_effect.h"

namespace Stage::Cell {

void PassiveEffect::TryEnd() {
    usageAmount -= 1;
    if (usageAmount <= 0) End();
}

}  // namespace Stage::Cell
