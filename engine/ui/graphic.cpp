/*
 * Gives drawn elements a default hit test over their rectangle, edges included, and the product of
 * their colour and tint.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Requires a RectTransform on the same object; HitTest instead checks for one.
RectTransform& Graphic::rectTransform() const { return *GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vector2 localPoint) const {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return false;
    Rect r = rt->rect();
    return localPoint.x >= r.xMin() && localPoint.x <= r.xMax() && localPoint.y >= r.yMin() && localPoint.y <= r.yMax();
}

Color Graphic::TintedColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

}  // namespace engine
