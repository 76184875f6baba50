/*
 * Does the step's work before counting it, so the step that reaches the duration still works.
 */
#include "game/stage/cell/effects/active_effect.h"

namespace Stage::Cell {

void ActiveEffect::Update() {
    OnUpdate();
    Effect::Update();
}

}  // namespace Stage::Cell
