/*
 * Sets the fill's width from the clamped fraction: 0.25 gives 192 of 768 units.
 */
#include "game/stage/cell/state_bar.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace Stage::Cell {

void StateBar::SetValue(float value) {
    if (!rectTransform_) return;
    rectTransform_->SetSizeDelta({std::clamp(value, 0.0f, 1.0f) * width, height});
}

}  // namespace Stage::Cell
