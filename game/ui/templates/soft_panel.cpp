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

void SoftPanel::Populate(std::vector<engine::UiLocalQuad>& out, const engine::UiPopulateContext&) {
    const engine::Rect r = rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return;
    // The shadow: the panel's shape moved down, its edge blurred from `shadowSpread` inside the
    // panel's outline to `shadowSpread` beyond it.
    engine::Rect shadow = Grown(r, shadowSpread);
    shadow.y -= shadowOffset;
    AppendSoftRoundedRect(out, shadow, radius + shadowSpread, 2 * shadowSpread, Tinted(shadowColor, tint()));
    AppendRoundedRect(out, r, radius, Tinted(rimColor, tint()));
    AppendRoundedRect(out, Grown(r, -rimWidth), radius - rimWidth, TintedColor());
}

bool SoftPanel::HitTest(engine::Vector2 localPoint) const {
    return RoundedContains(rectTransform().rect(), radius, localPoint);
}

}  // namespace UiTemplates
