/*
 * Passes the same rectangle and radius to the shared drawing and hit-testing functions, so the
 * area that reacts follows the shape that is drawn.
 */
#include "game/ui/templates/rounded_image.h"

#include "engine/ui/rect_transform.h"
#include "game/ui/templates/rounded_shape.h"

namespace UiTemplates {

void RoundedImage::Populate(std::vector<engine::UiLocalQuad>& out, const engine::UiPopulateContext&) {
    AppendRoundedRect(out, rectTransform().rect(), radius, TintedColor());
}

bool RoundedImage::HitTest(engine::Vector2 localPoint) const {
    return RoundedContains(rectTransform().rect(), radius, localPoint);
}

}  // namespace UiTemplates
