/*
 * Builds each control as a small object tree, from the root down: rectangles and images first,
 * then labels, and last the control component, which is given references to those parts.
 * `CreateRect` and `CreateImage` are the base of the other element builders, and `AddLabel` makes
 * the texts inside controls. Colours, radii and font sizes are read from the shared `look` during
 * the call, so changing it affects controls built afterwards. Initial values are set without
 * notifying, after the parts are connected.
 */
#include "engine/ui/default_controls.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

// Shared by all builders; set it before creating the controls that should use it.
DefaultControls::Look DefaultControls::look;

namespace {
// The label fills its parent; callers that need room for a box or an arrow change its offsets or
// anchors through the returned reference.
Text& AddLabel(Transform& parent, std::string name, std::string text, Color color, TextAnchor alignment) {
    SceneObject& o = SceneObject::Create(std::move(name), &parent);
    o.AddComponent<RectTransform>().StretchToParent();
    auto& t = o.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = DefaultControls::look.fontSize;
    t.color = color;
    t.alignment = alignment;
    // Lets the pointer reach the control's own graphic behind the text.
    t.raycastTarget = false;
    return t;
}

// Rounds the image's corners by `radius` when the look has a corner sprite.
void Round(Image& image, float radius) { image.RoundCorners(DefaultControls::look.cornerSprite, radius); }

// Sliders and toggles in full: a radius this large makes pills and circles.
constexpr float roundAll = 1e6f;
}  // namespace

Canvas& DefaultControls::CreateCanvas(std::string name, Canvas::RenderMode mode) {
    SceneObject& o = SceneObject::Create(std::move(name));
    o.AddComponent<RectTransform>();
    auto& canvas = o.AddComponent<Canvas>();
    // Adding the component has already run `Awake` with the default screen mode, so a world canvas
    // has to undo that placement below. Its size is not reset: it keeps the canvas-unit size
    // derived from the screen until the caller sets another.
    canvas.renderMode = mode;
    if (mode == Canvas::RenderMode::WorldSpace) {
        // Awake placed it as a screen canvas (at the screen's centre, scaled to the screen):
        // a world canvas starts at the origin with one canvas unit per world unit.
        canvas.rectTransform().SetAnchoredPosition({0, 0});
        o.transform().SetLocalRotation(Quaternion::identity);
        o.transform().SetLocalScale(Vector3::one);
    }
    // Returns at once for a world canvas, leaving the placement set above.
    canvas.UpdatePlacement();
    return canvas;
}

RectTransform& DefaultControls::CreateRect(Transform& parent, std::string name, Vector2 size) {
    SceneObject& o = SceneObject::Create(std::move(name), &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    return rt;
}

Image& DefaultControls::CreateImage(Transform& parent, std::string name, Color color, Vector2 size) {
    RectTransform& rt = CreateRect(parent, std::move(name), size);
    auto& image = rt.sceneObject().AddComponent<Image>();
    image.color = color;
    return image;
}

Image& DefaultControls::CreatePanel(Transform& parent, Vector2 size) {
    Image& panel = CreateImage(parent, "Panel", look.panel, size);
    Round(panel, look.panelRadius);
    return panel;
}

Text& DefaultControls::CreateText(Transform& parent, std::string text, float fontSize, Vector2 size) {
    RectTransform& rt = CreateRect(parent, "Text", size);
    auto& t = rt.sceneObject().AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = look.label;
    return t;
}

// The image and the Button sit on the same object, so the returned button's object is also the
// root to position.
Button& DefaultControls::CreateButton(Transform& parent, std::string label, Vector2 size) {
    Image& background = CreateImage(parent, "Button", look.button, size);
    Round(background, look.buttonRadius);
    auto& button = background.sceneObject().AddComponent<Button>();
    button.colors = look.colors;
    AddLabel(background.transform(), "Text", std::move(label), look.buttonText, TextAnchor::MiddleCenter).fontStyle =
        look.buttonFontStyle;
    return button;
}

Toggle& DefaultControls::CreateToggle(Transform& parent, std::string label, Vector2 size) {
    RectTransform& root = CreateRect(parent, "Toggle", size);
    // The box is a square as high as the toggle. At the default 400 × 60 it is 60 wide, placed 30
    // in from the left edge, and the label starts at 60 + 16 = 76.
    const float box = size.y;
    Image& background = CreateImage(root.transform(), "Background", look.toggleBox, {box, box});
    background.rectTransform().SetAnchors({0, 0.5f}, {0, 0.5f});
    background.rectTransform().SetAnchoredPosition({box * 0.5f, 0});
    Round(background, look.fieldRadius);
    // A fifth of the box on each side: for a box of 60 the inset is 12 and the check is 36 wide.
    // Its radius shrinks by the same ratio, 36 / 60, so a field radius of 10 becomes 6.
    const float inset = box * 0.2f;
    Image& check = CreateImage(background.transform(), "Checkmark", look.accent);
    check.rectTransform().StretchToParent(inset);
    // Pointers pass through the check to the box behind it.
    check.raycastTarget = false;
    // The check's corners follow the box's, inset with it.
    Round(check, look.fieldRadius * (box - 2 * inset) / box);
    Text& text = AddLabel(root.transform(), "Label", std::move(label), look.label, TextAnchor::MiddleLeft);
    text.rectTransform().SetOffsetMin({box + 16, 0});

    auto& toggle = root.sceneObject().AddComponent<Toggle>();
    toggle.colors = look.colors;
    // The root has no image of its own, so the box is named as the graphic for the state tints,
    // while `graphic` is the check mark.
    toggle.targetGraphic = &background;
    toggle.graphic = &check;
    // The toggle starts on. This comes after `graphic` is assigned, so the check is already known
    // when the state is set.
    toggle.SetIsOnWithoutNotify(true);
    return toggle;
}

Slider& DefaultControls::CreateSlider(Transform& parent, Vector2 size) {
    RectTransform& root = CreateRect(parent, "Slider", size);
    const float handle = size.y;
    Image& background = CreateImage(root.transform(), "Background", look.track);
    // The track takes the middle 40% of the height, 16 units of the default 40. A zero size delta
    // adds nothing to the span between the anchors.
    background.rectTransform().SetAnchors({0, 0.3f}, {1, 0.7f});
    background.rectTransform().SetSizeDelta({0, 0});
    Round(background, roundAll);

    // Covers the same band as the track, so the fill, anchored inside it, lines up with the
    // groove.
    RectTransform& fillArea = CreateRect(root.transform(), "Fill Area");
    fillArea.SetAnchors({0, 0.3f}, {1, 0.7f});
    fillArea.SetSizeDelta({0, 0});
    Image& fill = CreateImage(fillArea.transform(), "Fill", look.accent);
    // Full height of the track; the slider moves its right edge.
    fill.rectTransform().SetAnchors({0, 0}, {0, 1});
    fill.rectTransform().SetSizeDelta({0, 0});
    fill.raycastTarget = false;
    // The fill's width follows the value: its ends keep the track's round ends.
    if (look.cornerSprite) {
        // Copies the slicing that `Round` gave the background, so the background must be rounded
        // before this point.
        fill.texture = background.texture;
        fill.type = background.type;
        fill.border = background.border;
        fill.uvBorder = background.uvBorder;
    }

    // Inset by half a knob at each end: on a 400 × 40 slider the area runs from 20 to 380, so a
    // knob centred on either end still stays within the slider.
    RectTransform& slideArea = CreateRect(root.transform(), "Handle Slide Area");
    slideArea.StretchToParent();
    slideArea.SetOffsetMin({handle * 0.5f, 0});
    slideArea.SetOffsetMax({-handle * 0.5f, 0});
    // The height of 0 is added to the full-height anchors set next, which makes the knob as high
    // as the slider and, with the width equal to that height, a circle once rounded.
    Image& knob = CreateImage(slideArea.transform(), "Handle", look.handle, {handle, 0});
    knob.rectTransform().SetAnchors({0, 0}, {0, 1});
    Round(knob, roundAll);

    auto& slider = root.sceneObject().AddComponent<Slider>();
    slider.colors = look.colors;
    slider.targetGraphic = &knob;
    slider.fillRect = &fill.rectTransform();
    slider.handleRect = &knob.rectTransform();
    // Set last, when the fill and handle rectangles are known to the slider.
    slider.SetValueWithoutNotify(0);
    return slider;
}

Dropdown& DefaultControls::CreateDropdown(Transform& parent, const std::vector<std::string>& options, Vector2 size) {
    Image& background = CreateImage(parent, "Dropdown", look.field, size);
    Round(background, look.fieldRadius);
    Text& caption = AddLabel(background.transform(), "Label", "", look.fieldText, TextAnchor::MiddleLeft);
    caption.rectTransform().SetOffsetMin({16, 0});
    // Keeps a square as wide as the control is high free at the right for the arrow, so long
    // captions do not run under it.
    caption.rectTransform().SetOffsetMax({-size.y, 0});
    Text& arrow = AddLabel(background.transform(), "Arrow", "\u25BC", look.fieldText, TextAnchor::MiddleCenter);
    // Pinned to the right edge at full height. With a height of 70 the arrow's area is 70 wide and
    // its position is 35 in from that edge.
    arrow.rectTransform().SetAnchors({1, 0}, {1, 1});
    arrow.rectTransform().SetSizeDelta({size.y, 0});
    arrow.rectTransform().SetAnchoredPosition({-size.y * 0.5f, 0});
    arrow.fontSize = look.fontSize * 0.6f;

    auto& dropdown = background.sceneObject().AddComponent<Dropdown>();
    dropdown.colors = look.colors;
    // Must come before `AddOptions`, which writes the first option's text into the caption;
    // without it the label would stay empty.
    dropdown.captionText = &caption;
    // The list does not exist yet: these values are kept in the dropdown's style and read each
    // time `Show` builds the list.
    dropdown.style.listColor = look.list;
    dropdown.style.itemColor = look.listItem;
    dropdown.style.selectedItemColor = look.selectedItem;
    dropdown.style.textColor = look.fieldText;
    dropdown.style.cornerSprite = look.cornerSprite;
    dropdown.style.cornerRadius = look.fieldRadius;
    dropdown.AddOptions(options);
    return dropdown;
}

InputField& DefaultControls::CreateInputField(Transform& parent, std::string placeholder, Vector2 size) {
    Image& background = CreateImage(parent, "InputField", look.field, size);
    Round(background, look.fieldRadius);
    Text& hint = AddLabel(background.transform(), "Placeholder", std::move(placeholder), look.placeholderText,
                          TextAnchor::MiddleLeft);
    // The hint and the typed text get the same margin of 12, so both start at the same place.
    hint.rectTransform().StretchToParent(12);
    Text& text = AddLabel(background.transform(), "Text", "", look.fieldText, TextAnchor::MiddleLeft);
    text.rectTransform().StretchToParent(12);

    auto& field = background.sceneObject().AddComponent<InputField>();
    field.colors = look.colors;
    field.textComponent = &text;
    field.placeholder = &hint;
    field.caretColor = look.fieldText;
    // Starts empty, after both texts are connected to the field.
    field.SetTextWithoutNotify("");
    return field;
}

}  // namespace engine
