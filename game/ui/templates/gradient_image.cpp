/*
 * Fills the element's rectangle with a stack of one-colour quads, choosing their number from the
 * height on screen.
 */
#include "game/ui/templates/gradient_image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace UiTemplates {

void GradientImage::Populate(std::vector<engine::UiLocalQuad>& out, const engine::UiPopulateContext& context) {
    const engine::Rect r = rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return;
    const float pixels = r.height * context.pixelsPerUnit;
    // A height of 100 pixels gives ceil(100 / 3) = 34 bands. Above 768 pixels the count stays at
    // 256 and the bands grow taller instead.
    const int bands = std::clamp(static_cast<int>(std::ceil(pixels / bandPixels)), 1, maxBands);
    const float h = r.height / static_cast<float>(bands);
    const engine::Color t = tint();
    for (int i = 0; i < bands; ++i) {
        // Each band takes the colour at its middle, counted from the top.
        const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(bands);
        engine::Color c = engine::Color::Lerp(top, bottom, f);
        c = {c.r * color.r * t.r, c.g * color.g * t.g, c.b * color.b * t.b, c.a * color.a * t.a};
        engine::UiLocalQuad q;
        // Larger y is higher up, so band 0 ends at yMax and each later one lies below it.
        q.rect = {r.x, r.yMax() - static_cast<float>(i + 1) * h, r.width, h};
        q.color = c;
        out.push_back(q);
    }
}

}  // namespace UiTemplates
