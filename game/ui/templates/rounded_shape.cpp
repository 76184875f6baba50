#include "game/ui/templates/rounded_shape.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "game/ui/templates/shape_distance.h"

namespace UiTemplates {

using engine::Rect;

namespace {
// The corner sprite's side in texels: corners up to half of it are drawn without magnifying.
constexpr int cornerSpriteSize = 128;
}  // namespace

float RoundedRadius(const Rect& rect, float radius) {
    return std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
}

float RoundedDistance(const Rect& r, float radius, engine::Vector2 p) {
    return Distance::RoundBox(p, r.center(), r.size() * 0.5f, RoundedRadius(r, radius));
}

void RasterizeRoundedRect(std::vector<CoverageQuad>& out, const Rect& r, float radius, float pixelsPerUnit,
                          float softness) {
    if (r.width <= 0 || r.height <= 0) return;
    const float grow = softness * 0.5f;
    const Rect bounds{r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
    RasterizeShape(
        out, bounds, [&](engine::Vector2 p) { return RoundedDistance(r, radius, p); }, pixelsPerUnit, softness);
}

void AppendRoundedRect(std::vector<engine::UiLocalQuad>& out, const Rect& r, float radius, engine::Color color,
                       float pixelsPerUnit) {
    if (color.a <= 0) return;
    std::vector<CoverageQuad> quads;
    RasterizeRoundedRect(quads, r, radius, pixelsPerUnit);
    AppendCoverage(out, quads, color);
}

bool RoundedContains(const Rect& r, float radius, engine::Vector2 p) {
    if (p.x < r.xMin() || p.x > r.xMax() || p.y < r.yMin() || p.y > r.yMax()) return false;
    const float rad = RoundedRadius(r, radius);
    // The nearest point of the inner rectangle whose corners are the arcs' centres.
    const float cx = std::clamp(p.x, r.xMin() + rad, r.xMax() - rad);
    const float cy = std::clamp(p.y, r.yMin() + rad, r.yMax() - rad);
    const float dx = p.x - cx, dy = p.y - cy;
    return dx * dx + dy * dy <= rad * rad;
}

std::shared_ptr<engine::Texture> CornerSprite() {
    static const std::shared_ptr<engine::Texture> sprite = [] {
        auto t = engine::Texture::Create(cornerSpriteSize, cornerSpriteSize, "CornerSprite");
        const float centre = cornerSpriteSize * 0.5f;
        for (int y = 0; y < cornerSpriteSize; ++y)
            for (int x = 0; x < cornerSpriteSize; ++x) {
                const float d = Distance::Circle({x + 0.5f, y + 0.5f}, {centre, centre}, centre);
                t->SetPixel(x, y, engine::Color(1, 1, 1, std::clamp(0.5f - d, 0.0f, 1.0f)));
            }
        t->SetWrapMode(engine::TextureWrapMode::Clamp);
        t->SetFilterMode(engine::FilterMode::Trilinear);
        t->Apply();
        return t;
    }();
    return sprite;
}

}  // namespace UiTemplates
