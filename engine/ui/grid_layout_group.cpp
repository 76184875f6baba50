/*
 * Arranges child rectangles in equal cells in one pass. SetLayout settles the column and row
 * counts, aligns the occupied block inside the padding, then writes anchors, size and position to
 * each child. Offsets are worked out from the upper-left corner with y down and are flipped to y
 * up when the position is written.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void GridLayoutGroup::SetLayout() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> children;
    // Inactive children and those without a RectTransform take no cell, so the later ones move up.
    for (Transform* child : transform().children())
        if (child->sceneObject().activeSelf())
            if (auto* rt = child->sceneObject().GetComponent<RectTransform>()) children.push_back(rt);
    const int n = static_cast<int>(children.size());
    if (n == 0) return;

    const Rect r = self->rect();
    const float innerWidth = r.width - padding.left - padding.right;
    const float innerHeight = r.height - padding.top - padding.bottom;
    // A line of k cells has k - 1 gaps, hence the extra gap added to the space: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small term keeps rounding error from
    // losing a cell that just fits, and a line holds at least one.
    auto fit = [](float space, float cell, float gap) {
        return std::max(1, static_cast<int>(std::floor((space + gap + 1e-3f) / (cell + gap))));
    };

    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        // Division rounded up: 7 children in 3 columns need 9 / 3 = 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (n + rows - 1) / rows;
    } else if (startAxis == Axis::Horizontal) {
        columns = std::min(n, fit(innerWidth, cellSize.x, spacing.x));
        rows = (n + columns - 1) / columns;
    } else {
        rows = std::min(n, fit(innerHeight, cellSize.y, spacing.y));
        columns = (n + rows - 1) / rows;
    }
    // Cells along the axis that fills first; the other axis takes what is left.
    const int perLine = startAxis == Axis::Horizontal ? columns : rows;
    // Counts the lines really occupied, so alignment ignores empty ones. Four children with 3
    // fixed columns filled vertically get 2 rows, and so occupy only 2 columns.
    const int usedColumns = startAxis == Axis::Horizontal ? std::min(columns, n) : (n + perLine - 1) / perLine;
    const int usedRows = startAxis == Axis::Horizontal ? (n + perLine - 1) / perLine : std::min(rows, n);

    const Vector2 required(usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                           usedRows * cellSize.y + (usedRows - 1) * spacing.y);
    // Offsets from the upper-left inner corner, x right and y down.
    const float startX = padding.left + (innerWidth - required.x) * HorizontalFraction(childAlignment);
    const float startY = padding.top + (innerHeight - required.y) * VerticalFractionFromTop(childAlignment);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int column = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int row = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        // Mirrors the index within the occupied cells: of 3 columns, 0 becomes 2.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        float x = startX + column * (cellSize.x + spacing.x);
        float y = startY + row * (cellSize.y + spacing.y);
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        Vector2 pivot = child.pivot();
        // The position is that of the pivot, relative to the parent's upper-left corner. A 100 by
        // 100 cell at offset (0, 0) with a centred pivot gives (50, -50).
        Vector2 position(x + cellSize.x * pivot.x, -y - cellSize.y * (1 - pivot.y));
        // Writes only values that differ, so running this every frame leaves a settled grid
        // untouched.
        if (child.anchorMin() != Vector2(0, 1) || child.anchorMax() != Vector2(0, 1)) child.SetAnchors({0, 1}, {0, 1});
        if (child.sizeDelta() != cellSize) child.SetSizeDelta(cellSize);
        if (child.anchoredPosition() != position) child.SetAnchoredPosition(position);
    }
}

}  // namespace engine
