/*
 * Lays out a panel from top to bottom with a running offset y, the distance from the panel's top
 * edge to the next part. A part is pinned at y and then y moves past it, so the pattern list at
 * the end gets the height that is left. The component on the panel is handed its colour picker on
 * the way, and the panel is switched off last, once its children are in place.
 */
#include "game/editor/templates/appearance_panel_template.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/editor/appearance_panel.h"
#include "game/editor/colors_picker.h"
#include "game/editor/templates/widget_templates.h"
#include "game/ui/templates/soft_panel.h"
#include "game/editor/templates/placing.h"
#include "game/ui/templates/ui_look.h"

namespace UiTemplates {

using Placing::Pin;
using Placing::RectOf;

namespace {
constexpr float inset = appearancePanelInset;
constexpr float sectionTitleHeight = 64;

// With the corner {0.5, 1} Pin centres the part across and turns fromTop into a downward offset:
// 104 gives y = -104.
void PinTop(engine::RectTransform& rect, float fromTop) { Placing::Pin(rect, {0.5f, 1}, {0, fromTop}); }

engine::Text& SectionTitle(engine::Transform& parent, std::string text, float width, float fromTop) {
    const Look& l = look();
    engine::Text& title = Label(parent, std::move(text), {width, sectionTitleHeight}, l.labelSize,
                                engine::TextAnchor::MiddleLeft, engine::Font::Style::Bold);
    title.color = l.heading;
    PinTop(title.rectTransform(), fromTop);
    return title;
}
}  // namespace

CreatureEditor::AppearancePanel& BuildAppearancePanel(engine::Transform& parent, engine::SceneObject& colorPaletteTemplate,
                                                      engine::Vector2 size) {
    const float width = size.x - 2 * inset;
    SoftPanel& panel = Panel(parent, "Appearance Panel", size);
    auto& appearance = panel.sceneObject().AddComponent<CreatureEditor::AppearancePanel>();

    float y = inset;
    SectionTitle(panel.transform(), "Colours", width, y);
    y += sectionTitleHeight;
    CreatureEditor::ColorsPicker& colors = BuildColorsPicker(panel.transform(), {"Main", "Pattern"}, width);
    auto& colorsRect = *colors.sceneObject().GetComponent<engine::RectTransform>();
    PinTop(colorsRect, y);
    colors.colorPalette = colorPaletteTemplate;
    appearance.colorsPicker = colors;
    // The picker is 112 + 2 x 8 + 64 = 192 tall, so y goes from 104 to 320.
    y += colorsRect.sizeDelta().y + 24;

    SectionTitle(panel.transform(), "Pattern", width, y);
    y += sectionTitleHeight + 8;
    // y is 392 here, so the container is size.y - 432 tall and ends one inset above the panel's
    // bottom.
    engine::RectTransform& container = Area(panel.transform(), "Container", {width, size.y - y - inset});
    PinTop(container, y);
    engine::RectTransform& list = Area(container.transform(), "TexturePickerContainer", {width, size.y - y - inset});
    list.StretchToParent();

    panel.sceneObject().SetActive(false);
    return appearance;
}

}  // namespace UiTemplates
