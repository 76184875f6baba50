#include "game/ui/templates/rounded_shape.h"

#include <algorithm>
#include <cmath>

namespace UiTemplates {

using engine::Rect;
using engine::UiLocalQuad;

namespace {
// How far the arc of radius r lies inside the side, at height t beyond the arc's centre.
float Inset(float r, float t) {
    const float d = std::clamp(t, 0.0f, r);
    return r - std::sqrt(std::max(0.0f, r * r - d * d));
}
}  // namespace

float RoundedRadius(const Rect& rect, float radius) {
    return std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
}

void AppendRoundedRect(std::vector<UiLocalQuad>& out, const Rect& r, float radius, engine::Color color,
                       float pixelsPerUnit) {
    if (r.width <= 0 || r.height <= 0 || color.a <= 0) return;
    UiLocalQuad full;
    full.color = color;
    const float rad = RoundedRadius(r, radius);
    if (rad <= 0) {
        full.rect = r;
        out.push_back(full);
        return;
    }
    UiLocalQuad soft = full;
    soft.color.a *= 0.5f;

    // The straight middle, then the bands of the top and bottom corners, strip by strip from
    // the middle outwards.
    if (r.height > 2 * rad) {
        full.rect = {r.x, r.y + rad, r.width, r.height - 2 * rad};
        out.push_back(full);
    }
    const float step = roundedStripPixels / std::max(1e-3f, pixelsPerUnit);
    const int strips = std::clamp(static_cast<int>(std::ceil(rad / step)), 1, 64);
    const float h = rad / static_cast<float>(strips);
    for (int i = 0; i < strips; ++i) {
        const float inner = Inset(rad, static_cast<float>(i) * h);
        const float outer = Inset(rad, static_cast<float>(i + 1) * h);
        const float top = r.yMax() - rad + static_cast<float>(i) * h;
        const float bottom = r.yMin() + rad - static_cast<float>(i + 1) * h;
        for (float y : {top, bottom}) {
            if (r.width - 2 * outer > 0) {
                full.rect = {r.x + outer, y, r.width - 2 * outer, h};
                out.push_back(full);
            }
            if (outer - inner > 1e-4f) {
                soft.rect = {r.x + inner, y, outer - inner, h};
                out.push_back(soft);
                soft.rect = {r.xMax() - outer, y, outer - inner, h};
                out.push_back(soft);
            }
        }
    }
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

}  // namespace UiTemplates
