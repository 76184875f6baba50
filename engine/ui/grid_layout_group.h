#pragma once
// GridLayoutGroup: places the active children of its object on a grid of equal cells, row by
// row (or column by column) from a start corner, inside a padding, and aligns the whole grid
// in the rectangle. The number of columns or rows can be fixed, or as many as fit. The UI
// lays the grid out every frame; SetLayout does it at once.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class GridLayoutGroup : public Component {
    ENGINE_COMPONENT(GridLayoutGroup)
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Padding padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Sets the anchors, size and position of every active child.
    void SetLayout();
};

}  // namespace engine
