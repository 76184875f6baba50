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
    const float ppu = context.pixelsPerUnit;
    // The shadow in two layers, a wide faint one and a closer one, for a soft edge.
    engine::Rect shadow = Grown(r, shadowSpread);
    shadow.y -= shadowOffset;
    engine::Color faint = Tinted(shadowColor, tint());
    faint.a *= 0.5f;
    AppendRoundedRect(out, shadow, radius + shadowSpread, faint, ppu);
    AppendRoundedRect(out, Grown(shadow, -shadowSpread * 0.5f), radius + shadowSpread * 0.5f, faint, ppu);
    AppendRoundedRect(out, r, radius, Tinted(rimColor, tint()), ppu);
    AppendRoundedRect(out, Grown(r, -rimWidth), radius - rimWidth, TintedColor(), ppu);
}

bool SoftPanel::HitTest(engine::Vector2 localPoint) const {
    return RoundedContains(rectTransform().rect(), radius, localPoint);
}

}  // namespace UiTemplates
