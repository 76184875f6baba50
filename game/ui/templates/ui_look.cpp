#include "game/ui/templates/ui_look.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/templates/rounded_image.h"
#include "game/ui/templates/soft_panel.h"

namespace UiTemplates {

using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

const Look& look() {
    static const Look value;
    return value;
}

engine::Canvas& OverlayCanvas(std::string name, int sortingOrder) {
    SceneObject& o = SceneObject::Create(std::move(name));
    o.AddComponent<engine::RectTransform>();
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.UpdatePlacement();
    return canvas;
}

engine::RectTransform& Area(Transform& parent, std::string name, Vector2 size) {
    SceneObject& o = SceneObject::Create(std::move(name), &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
}

RoundedImage& Rounded(Transform& parent, std::string name, Vector2 size, Color color, float radius) {
    engine::RectTransform& rect = Area(parent, std::move(name), size);
    auto& image = rect.sceneObject().AddComponent<RoundedImage>();
    image.color = color;
    image.radius = radius;
    return image;
}

SoftPanel& Panel(Transform& parent, std::string name, Vector2 size) {
    const Look& l = look();
    engine::RectTransform& rect = Area(parent, std::move(name), size);
    auto& panel = rect.sceneObject().AddComponent<SoftPanel>();
    panel.color = l.panel;
    panel.radius = l.panelRadius;
    panel.rimColor = l.panelRim;
    panel.rimWidth = l.rim;
    panel.shadowColor = l.shadow;
    panel.shadowOffset = l.shadowOffset;
    panel.shadowSpread = l.shadowSpread;
    return panel;
}

engine::Text& Label(Transform& parent, std::string text, Vector2 size, float fontSize, engine::TextAnchor alignment,
                    engine::Font::Style style) {
    engine::RectTransform& rect = Area(parent, "Text", size);
    auto& label = rect.sceneObject().AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.fontStyle = style;
    label.alignment = alignment;
    label.color = look().text;
    label.raycastTarget = false;
    return label;
}

engine::Button& RoundedButton(Transform& parent, std::string label, Vector2 size, Color color) {
    const Look& l = look();
    RoundedImage& background = Rounded(parent, label + " Button", size, color, l.buttonRadius);
    auto& button = background.sceneObject().AddComponent<engine::Button>();
    button.targetGraphic = &background;
    button.colors.highlightedColor = {1.12f, 1.12f, 1.12f, 1};
    button.colors.pressedColor = {0.78f, 0.84f, 0.86f, 1};
    button.colors.disabledColor = {0.55f, 0.62f, 0.66f, 0.45f};
    engine::Text& text = Label(background.transform(), std::move(label), size, l.buttonTextSize,
                               engine::TextAnchor::MiddleCenter, engine::Font::Style::Bold);
    text.rectTransform().StretchToParent();
    return button;
}

}  // namespace UiTemplates
