/*
 * Holds the one skin and assembles UI objects from it in layers. Area makes the object and its
 * rectangle, Rounded, Panel, Label and Icon add a graphic to one, and the two button builders put
 * a Button on a Rounded background with a Label or Icon as its child. The returned references let
 * a caller adjust that one component without touching the skin. Default controls read their own
 * copy of the values, so ApplyToDefaultControls has to run before they are built.
 */
#include "game/ui/templates/ui_look.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/templates/rounded_image.h"
#include "game/ui/templates/rounded_shape.h"
#include "game/ui/templates/soft_panel.h"

namespace UiTemplates {

using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

namespace {
// An icon button's glyph, as a share of the button's diameter.
constexpr float iconInButton = 0.5f;

// Fills three of the block's colours and leaves the rest at ColorBlock's defaults. Both button
// builders and the default controls use it, so their states match. The tints multiply: a green of
// 0.533 under the 1.12 hover tint becomes about 0.597.
engine::Selectable::ColorBlock StateTints(const Look& skin) {
    engine::Selectable::ColorBlock tints;
    tints.highlightedColor = skin.hoverTint;
    tints.pressedColor = skin.pressedTint;
    tints.disabledColor = skin.disabledTint;
    return tints;
}
}  // namespace

// Built on the first call, so it is ready even for code running during static initialisation;
// later calls return the same object.
const Look& look() {
    static const Look value;
    return value;
}

// Copies the values into a static, so a skin changed afterwards needs another call to take effect.
void ApplyToDefaultControls(const Look& skin) {
    engine::DefaultControls::Look& controls = engine::DefaultControls::look;
    controls.panel = skin.panel;
    controls.button = skin.button;
    controls.buttonText = skin.buttonText;
    controls.field = skin.field;
    controls.fieldText = skin.fieldText;
    controls.placeholderText = skin.placeholder;
    controls.accent = skin.accent;
    controls.track = skin.track;
    controls.handle = skin.handle;
    controls.toggleBox = skin.field;
    controls.label = skin.text;
    controls.list = skin.list;
    controls.listItem = skin.listItem;
    controls.selectedItem = skin.selectedItem;
    controls.colors = StateTints(skin);
    controls.cornerSprite = CornerSprite();
    controls.panelRadius = skin.panelRadius;
    controls.buttonRadius = skin.buttonRadius;
    controls.fieldRadius = skin.fieldRadius;
    // One size serves all the default controls' text: 38 / √1.2, about 34.7.
    controls.fontSize = skin.buttonTextSize;
    controls.buttonFontStyle = skin.buttonTextStyle;
}

engine::Canvas& OverlayCanvas(std::string name, int sortingOrder) {
    SceneObject& o = SceneObject::Create(std::move(name));
    o.AddComponent<engine::RectTransform>();
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    // Any window shows the whole 1920 x 1080 layout; a wider or taller one widens the canvas.
    canvas.screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
    // Kept after the sorting order and match mode so that the call finds both already set.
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

// Replaces SoftPanel's own defaults with the skin's. The shadow is drawn outside `size`: grown by
// 10 and lowered by 12, it reaches 22 units below the panel, so leave room for it.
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
    // Lets the pointer through to what lies behind, so a button's label does not take hits meant
    // for its background.
    label.raycastTarget = false;
    return label;
}

engine::Button& RoundedButton(Transform& parent, std::string label, Vector2 size, Color color) {
    const Look& l = look();
    // The name is made from `label` here, before the text is moved into Label below; swapping the
    // two steps would lose it.
    RoundedImage& background = Rounded(parent, label + " Button", size, color, l.buttonRadius);
    auto& button = background.sceneObject().AddComponent<engine::Button>();
    button.targetGraphic = &background;
    button.colors = StateTints(l);
    engine::Text& text = Label(background.transform(), std::move(label), size, l.buttonTextSize,
                               engine::TextAnchor::MiddleCenter, l.buttonTextStyle);
    // The label now follows the button's rectangle if a caller resizes it, instead of keeping
    // `size`.
    text.rectTransform().StretchToParent();
    text.color = l.buttonText;
    return button;
}

IconImage& Icon(Transform& parent, IconKind kind, float size) {
    engine::RectTransform& rect = Area(parent, std::string(IconName(kind)) + " Icon", {size, size});
    auto& icon = rect.sceneObject().AddComponent<IconImage>();
    icon.kind = kind;
    icon.color = look().icon;
    icon.raycastTarget = false;
    return icon;
}

engine::Button& IconButton(Transform& parent, IconKind kind, float size, Color color) {
    const Look& l = look();
    // A radius of half the side makes the square a circle: size 80 gives radius 40, and an icon of
    // side 40.
    RoundedImage& background = Rounded(parent, std::string(IconName(kind)) + " Button", {size, size}, color, size / 2);
    auto& button = background.sceneObject().AddComponent<engine::Button>();
    button.targetGraphic = &background;
    button.colors = StateTints(l);
    Icon(background.transform(), kind, size * iconInButton);
    return button;
}

}  // namespace UiTemplates
