/*
 * Switches the body's drag between 5 and infinity; the end sets infinity outright and restores no
 * earlier value.
 */
#include "game/stage/cell/effects/enabled_drag.h"

#include "engine/math/math.h"
#include "game/stage/cell/creature.h"

namespace Stage::Cell {

void EnabledDrag::OnBegin() {
    if (creature.rigidbody) creature.rigidbody->SetDrag(drag);
}

void EnabledDrag::OnEnd() {
    if (creature.rigidbody) creature.rigidbody->SetDrag(engine::Infinity);
}

}  // namespace Stage::Cell
