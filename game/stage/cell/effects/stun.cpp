/*
 * Holds the creature through a zero-speed behaviour and the stun state, undone in reverse order.
 */
#include "game/stage/cell/effects/stun.h"

namespace Stage::Cell {

void Stun::OnBegin() {
    creature.BeginBehaviour(behaviour);
    creature.SetStun(true);
}

void Stun::OnEnd() {
    creature.SetStun(false);
    creature.EndBehaviour(behaviour);
}

}  // namespace Stage::Cell
