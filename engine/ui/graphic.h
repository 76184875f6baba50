#pragma once
// Graphic: the base of every element that draws (images, text). It has a colour, takes part
// in pointer hits while `raycastTarget` is on, and carries the tint that a control (a button's
// hover and press colours) multiplies into it.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class RectTransform;
class GlyphAtlas;

// What a graphic needs to know to produce its quads.
struct UiPopulateContext {
    // Screen pixels per unit of the element's own space (for crisp text).
    float pixelsPerUnit = 1.0f;
    GlyphAtlas* atlas = nullptr;
};

class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    // The tint of the control that drives this graphic (white when none).
    Color tint() const { return tint_; }
    void SetTint(Color value) { tint_ = value; }

    // Appends this graphic's quads, in its own space, with its colour and tint applied.
    virtual void Populate(std::vector<UiLocalQuad>& out, const UiPopulateContext& context) = 0;
    // Whether a point in the element's own space hits it.
    virtual bool HitTest(Vector2 localPoint) const;

protected:
    Color TintedColor() const;

private:
    Color tint_ = Color::white;
};

}  // namespace engine
