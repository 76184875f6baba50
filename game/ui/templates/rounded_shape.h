#pragma once
// Rounded rectangles: drawn as coverage quads (antialiased at the size they are shown), tested
// for pointer hits on the rounded shape, and as a corner sprite for nine-sliced images.

#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/ui_draw_list.h"
#include "game/ui/templates/coverage_raster.h"

namespace engine {
class Texture;
}

namespace UiTemplates {

// The radius actually drawn: at most half the shorter side.
float RoundedRadius(const engine::Rect& rect, float radius);
// The signed distance from the rounded shape's edge (negative inside).
float RoundedDistance(const engine::Rect& rect, float radius, engine::Vector2 point);
// Appends the coverage quads of `rect` rounded by `radius`; a `softness` wider than a pixel
// blurs the edge over that width, half inside the shape and half outside (for shadows).
void RasterizeRoundedRect(std::vector<CoverageQuad>& out, const engine::Rect& rect, float radius, float pixelsPerUnit,
                          float softness = 0);
// Appends the quads of `rect` with `radius` in `color`; `pixelsPerUnit` gives the pixel size.
void AppendRoundedRect(std::vector<engine::UiLocalQuad>& out, const engine::Rect& rect, float radius,
                       engine::Color color, float pixelsPerUnit);
// Whether the point lies inside the rounded shape.
bool RoundedContains(const engine::Rect& rect, float radius, engine::Vector2 point);

// A white disc whose alpha is its coverage: nine-sliced with a border of the corner radius, its
// quarters make an image's rounded corners. Mipmapped, so small corners stay smooth.
std::shared_ptr<engine::Texture> CornerSprite();

}  // namespace UiTemplates
