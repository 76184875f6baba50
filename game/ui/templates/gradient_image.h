#pragma once
// GradientImage: a rectangle shaded from one colour at the top to another at the bottom, drawn
// as thin horizontal bands (the UI's quads carry one colour each).

#include "engine/ui/graphic.h"

namespace UiTemplates {

class GradientImage : public engine::Graphic {
    ENGINE_COMPONENT(GradientImage)
    engine::Color top{1, 1, 1, 1}, bottom{1, 1, 1, 0};
    // Height of a band in screen pixels.
    static constexpr float bandPixels = 3;
    static constexpr int maxBands = 256;

    void Populate(std::vector<engine::UiLocalQuad>& out, const engine::UiPopulateContext& context) override;
};

}  // namespace UiTemplates
