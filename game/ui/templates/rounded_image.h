#pragma once
// RoundedImage: a rectangle with rounded corners in one colour. A radius of half the shorter
// side makes a pill (or a circle). Pointers hit the rounded shape, not the corners outside it.

#include "engine/ui/graphic.h"

namespace UiTemplates {

class RoundedImage : public engine::Graphic {
    ENGINE_COMPONENT(RoundedImage)
    // Corner radius in canvas units; limited to half the shorter side.
    float radius = 24;

    void Populate(std::vector<engine::UiLocalQuad>& out, const engine::UiPopulateContext& context) override;
    bool HitTest(engine::Vector2 localPoint) const override;
};

}  // namespace UiTemplates
