#pragma once
// Rounded rectangles, drawn as nine quads over a corner sprite: the sprite's four quarters make
// the corners and its middle the sides and the inside, so a rounded shape costs nine quads at
// any size and its edges are as smooth as the sprite's mipmaps. Soft shapes (shadows) use a
// sprite whose edge fades out over a share of its radius.

#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {
class Texture;
}

namespace UiTemplates {

// The radius actually drawn: at most half the shorter side.
float RoundedRadius(const engine::Rect& rect, float radius);
// Appends `rect` rounded by `radius` in `color` (one plain quad when there is no radius).
void AppendRoundedRect(std::vector<engine::UiLocalQuad>& out, const engine::Rect& rect, float radius,
                       engine::Color color);
// Appends `rect` rounded by `radius` whose edge fades from `color` inside to clear at its
// outline over `blur` (at most the radius), with a smooth fall-off.
void AppendSoftRoundedRect(std::vector<engine::UiLocalQuad>& out, const engine::Rect& rect, float radius, float blur,
                           engine::Color color);
// Whether the point lies inside the rounded shape.
bool RoundedContains(const engine::Rect& rect, float radius, engine::Vector2 point);

// A white disc whose alpha is its coverage: nine-sliced with a border of the corner radius, its
// quarters make rounded corners. Mipmapped, so small corners stay smooth.
std::shared_ptr<engine::Texture> CornerSprite();
// A white disc whose edge fades out over `blurShare` (0 … 1) of its radius, for soft shapes.
std::shared_ptr<engine::Texture> SoftCornerSprite(float blurShare);

}  // namespace UiTemplates
