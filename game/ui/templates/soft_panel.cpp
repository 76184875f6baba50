#include "game/ui/templates/soft_panel.h"

#include "engine/ui/rect_transform.h"
#include "game/ui/templates/rounded_shape.h"

namespace UiTemplates {

namespace {
engine::Color Tinted(engine::Color c, engine::Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}
engine::Rect Grown(const engine::Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }
}  // namespace

void SoftPanel::Populate(std::vector<engine::UiLocalQuad>& out, const engine::UiPopulateContext& context) {
    const engine::Rect r = rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return;
    const float ppu = context.pixelsPerUnit;
    // The shadow: the panel's shape moved down, its edge blurred from `shadowSpread` inside the
    // panel's outline to `shadowSpread` beyond it.
    engine::Rect shadow = r;
    shadow.y -= shadowOffset;
    const auto& shadowQuads = shadow_.Get({r.x, r.y, r.width, r.height, ppu, radius, shadowOffset, shadowSpread},
                                          [&](std::vector<CoverageQuad>& q) {
                                              RasterizeRoundedRect(q, shadow, radius, ppu, 2 * shadowSpread);
                                          });
    AppendCoverage(out, shadowQuads, Tinted(shadowColor, tint()));
    const auto& rimQuads = rim_.Get({r.x, r.y, r.width, r.height, ppu, radius},
                                    [&](std::vector<CoverageQuad>& q) { RasterizeRoundedRect(q, r, radius, ppu); });
    AppendCoverage(out, rimQuads, Tinted(rimColor, tint()));
    const engine::Rect body = Grown(r, -rimWidth);
    const auto& bodyQuads = body_.Get({r.x, r.y, r.width, r.height, ppu, radius, rimWidth}, [&](std::vector<CoverageQuad>& q) {
        RasterizeRoundedRect(q, body, radius - rimWidth, ppu);
    });
    AppendCoverage(out, bodyQuads, TintedColor());
}

bool SoftPanel::HitTest(engine::Vector2 localPoint) const {
    return RoundedContains(rectTransform().rect(), radius, localPoint);
}

}  // namespace UiTemplates
