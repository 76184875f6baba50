#include "game/ui/templates/rounded_image.h"

#include "engine/ui/rect_transform.h"
#include "game/ui/templates/rounded_shape.h"

namespace UiTemplates {

void RoundedImage::Populate(std::vector<engine::UiLocalQuad>& out, const engine::UiPopulateContext& context) {
    const engine::Rect r = rectTransform().rect();
    const float ppu = context.pixelsPerUnit;
    const auto& quads = shape_.Get({r.x, r.y, r.width, r.height, ppu, radius},
                                   [&](std::vector<CoverageQuad>& q) { RasterizeRoundedRect(q, r, radius, ppu); });
    AppendCoverage(out, quads, TintedColor());
}

bool RoundedImage::HitTest(engine::Vector2 localPoint) const {
    return RoundedContains(rectTransform().rect(), radius, localPoint);
}

}  // namespace UiTemplates
