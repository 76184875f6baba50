#pragma once
// Rounded rectangles as quads: horizontal strips whose ends follow the corner arcs, each end
// with a half-covered edge so the arcs look smooth at the size they are shown.

#include <vector>

#include "engine/math/math.h"
#include "engine/ui/ui_draw_list.h"

namespace UiTemplates {

// Height of the strips along the arcs, in screen pixels.
inline constexpr float roundedStripPixels = 1.5f;

// The radius actually drawn: at most half the shorter side.
float RoundedRadius(const engine::Rect& rect, float radius);
// Appends the quads of `rect` with `radius` in `color`; `pixelsPerUnit` sets the strip height.
void AppendRoundedRect(std::vector<engine::UiLocalQuad>& out, const engine::Rect& rect, float radius,
                       engine::Color color, float pixelsPerUnit);
// Whether the point lies inside the rounded shape.
bool RoundedContains(const engine::Rect& rect, float radius, engine::Vector2 point);

}  // namespace UiTemplates
