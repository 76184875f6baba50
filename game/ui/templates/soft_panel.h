#pragma once
// SoftPanel: the body of windows and dialogs: a rounded panel with a thin light rim and a soft
// shadow falling below it, all drawn by the one graphic so the panel's content (its children)
// lies on top.

#include "engine/ui/graphic.h"

namespace UiTemplates {

class SoftPanel : public engine::Graphic {
    ENGINE_COMPONENT(SoftPanel)
    float radius = 28;
    engine::Color rimColor{1, 1, 1, 0.4f};
    float rimWidth = 3;
    engine::Color shadowColor{0, 0, 0, 0.3f};
    // How far the shadow falls below the panel, and how far its edge blurs out around it.
    float shadowOffset = 10, shadowSpread = 8;

    void Populate(std::vector<engine::UiLocalQuad>& out, const engine::UiPopulateContext& context) override;
    bool HitTest(engine::Vector2 localPoint) const override;
};

}  // namespace UiTemplates
