/*
 * Builds three editor controls from plain UI parts: a labelled slider, a row of tabs and a row of
 * colour slots. Each builder gathers the parts under one object, adds the control's component and
 * connects its references or its buttons' callbacks. A slider's range and the chosen tab are not
 * set here; they come later through the Begin methods of the components. Sizes are worked out from
 * the given width or size, so the parts follow it.
 */
#include "game/editor/templates/widget_templates.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/editor/colors_picker.h"
#include "game/editor/slider_holder.h"
#include "game/editor/switcher.h"
#include "game/ui/templates/rounded_image.h"
#include "game/editor/templates/placing.h"
#include "game/ui/templates/ui_look.h"

namespace UiTemplates {

using Placing::Pin;
using Placing::RectOf;

namespace {
constexpr float sliderRowHeight = 64;
constexpr float sliderHeight = 56;
constexpr float swatchSize = 112;
constexpr float swatchRing = 8;

}  // namespace

CreatureEditor::SliderHolder& BuildSliderHolder(engine::Transform& parent, std::string title, float width) {
    const Look& l = look();
    // The title is read here before the caption takes it by move, so the area has to be made
    // first. Its height is 64 for the text row, 56 for the slider and 16 between them, 136 in all.
    engine::RectTransform& root = Area(parent, title + " Slider", {width, sliderRowHeight + sliderHeight + 16});

    // The caption gets 0.6 of the width and the value 0.4, so pinned to opposite corners they fill
    // the row without overlapping.
    engine::Text& caption = Label(root.transform(), std::move(title), {width * 0.6f, sliderRowHeight}, l.labelSize,
                                  engine::TextAnchor::MiddleLeft);
    caption.color = l.mutedText;
    Pin(caption.rectTransform(), {0, 1}, {0, 0});

    // Reads 0 until the holder writes a value to it.
    engine::Text& value = Label(root.transform(), "0", {width * 0.4f, sliderRowHeight}, l.headingSize,
                                engine::TextAnchor::MiddleRight, engine::Font::Style::Bold);
    value.color = l.sand;
    Pin(value.rectTransform(), {1, 1}, {0, 0});

    engine::Slider& slider = engine::DefaultControls::CreateSlider(root.transform(), {width, sliderHeight});
    Pin(RectOf(slider), {0.5f, 0}, {0, 0});

    auto& holder = root.sceneObject().AddComponent<CreatureEditor::SliderHolder>();
    holder.slider = slider;
    holder.text = value;
    return holder;
}

CreatureEditor::Switcher& BuildSwitcher(engine::Transform& parent, const std::vector<std::string>& labels,
                                        engine::Vector2 size) {
    const Look& l = look();
    // A corner radius of half the height makes the ends fully round; the tabs do the same with
    // their own height.
    RoundedImage& back = Rounded(parent, "Switcher", size, l.track, size.y / 2);
    // The tabs are the switcher's children, so the switcher sits on an area over the back.
    engine::RectTransform& row = Area(back.transform(), "Tabs", size);
    row.StretchToParent();
    auto& switcher = row.sceneObject().AddComponent<CreatureEditor::Switcher>();

    const float gap = 8;
    const float count = static_cast<float>(labels.size());
    // Neighbours share a gap, so n tabs have n + 1 gaps across: two tabs in 520 x 80 are (520 -
    // 24) / 2 = 248 wide and 80 - 16 = 64 tall.
    const engine::Vector2 tabSize{(size.x - gap * (count + 1)) / count, size.y - 2 * gap};
    // The order of the labels becomes the order of the children, which is the index that
    // Switcher::Begin takes as pickId.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Light tabs with dark labels, so that the label reads on the chosen tab's bright colour too.
        RoundedImage& tab = Rounded(row.transform(), labels[i], tabSize, l.mutedText, tabSize.y / 2);
        tab.rectTransform().SetAnchors({0, 0.5f}, {0, 0.5f});
        // Centres measured from the row's left edge: in the same example 8 + 124 = 132 for the
        // first tab and 132 + 256 = 388 for the second, which ends at 512 and leaves the last gap
        // of 8.
        tab.rectTransform().SetAnchoredPosition(
            {gap + tabSize.x / 2 + static_cast<float>(i) * (tabSize.x + gap), 0});
        auto& button = tab.sceneObject().AddComponent<engine::Button>();
        button.targetGraphic = &tab;
        button.colors = engine::DefaultControls::look.colors;
        // A tap goes through Switch, which ignores the tab already chosen.
        button.onClick.AddListener([switcher = engine::Ref<CreatureEditor::Switcher>(switcher),
                                    self = engine::Ref<engine::Transform>(tab.transform())] {
            if (switcher && self) switcher->Switch(*self);
        });
        engine::Text& text = Label(tab.transform(), labels[i], tabSize, l.buttonTextSize, engine::TextAnchor::MiddleCenter,
                                   l.buttonTextStyle);
        text.rectTransform().StretchToParent();
        text.color = l.abyss;
    }
    return switcher;
}

CreatureEditor::ColorsPicker& BuildColorsPicker(engine::Transform& parent, const std::vector<std::string>& labels,
                                                float width) {
    const Look& l = look();
    // The ring takes 112 + 16 = 128 and the caption's strip below it 64, so 192 in all.
    const float height = swatchSize + swatchRing * 2 + 64;
    engine::RectTransform& root = Area(parent, "Colors Picker", {width, height});
    auto& picker = root.sceneObject().AddComponent<CreatureEditor::ColorsPicker>();

    const float count = static_cast<float>(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The centre of the slot's equal share, measured from the middle of the area: two slots in
        // a width of 520 lie at -130 and 130.
        const float x = width * (static_cast<float>(i) + 0.5f) / count - width / 2;
        // A light ring round the swatch, so that dark colours still read against the panel.
        const float ring = swatchSize + swatchRing * 2;
        RoundedImage& rim = Rounded(root.transform(), labels[i] + " Ring", {ring, ring}, l.panelRim, ring / 2);
        // Only the swatch takes taps; the ring is decoration.
        rim.raycastTarget = false;
        // The ring's top touches the area's top: 96 - 64 = 32. The swatch gets the same centre, so
        // 8 of the ring shows all round it.
        rim.rectTransform().SetAnchoredPosition({x, height / 2 - ring / 2});

        RoundedImage& swatch = Rounded(root.transform(), labels[i], {swatchSize, swatchSize}, engine::Color::white,
                                       swatchSize / 2);
        swatch.rectTransform().SetAnchoredPosition({x, height / 2 - ring / 2});
        auto& button = swatch.sceneObject().AddComponent<engine::Button>();
        button.targetGraphic = &swatch;
        button.colors = engine::DefaultControls::look.colors;
        auto& slot = swatch.sceneObject().AddComponent<CreatureEditor::ColorPicker>();
        slot.image = swatch;
        // The id is the label's index, which is also the slot's place in colorPickers.
        slot.id = static_cast<std::uint8_t>(i);
        button.onClick.AddListener(engine::Ref<CreatureEditor::ColorPicker>(slot),
                                   &CreatureEditor::ColorPicker::OpenColorPallete);
        picker.colorPickers.emplace_back(slot);

        engine::Text& caption = Label(root.transform(), labels[i], {width / count, 56}, l.smallSize);
        caption.color = l.mutedText;
        // The caption is 56 tall with its centre at -96 + 28 = -68, so it rests on the area's
        // bottom edge and its top at -40 stays 8 below the ring.
        caption.rectTransform().SetAnchoredPosition({x, -height / 2 + 28});
    }
    return picker;
}

}  // namespace UiTemplates
