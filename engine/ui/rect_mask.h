#pragma once
// RectMask: clips everything below it to its rectangle, for drawing and for pointer hits
// (a scrolling list shows and accepts only what is inside its viewport). Nested masks
// intersect. A rotated mask clips to its bounding box in canvas space.

#include "engine/core/component.h"

namespace engine {

class RectMask : public Component {
    ENGINE_COMPONENT(RectMask)
};

}  // namespace engine
