/*
 * Assembles the body-building window from a root stretched over its parent, with a heading, a bone
 * panel and a footer pinned to it. BuildBonePanel also works alone and returns its component; the
 * window builder stores that component and the footer in the window's fields. The panel and the
 * window are each made inactive on their own, so the bone panel needs opening separately from the
 * window.
 */
#include "game/editor/templates/body_builder_templates.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/editor/body_builder_ui.h"
#include "game/editor/bone_panel.h"
#include "game/editor/footer.h"
#include "game/editor/slider_holder.h"
#include "game/editor/templates/footer_template.h"
#include "game/editor/templates/widget_templates.h"
#include "game/ui/templates/soft_panel.h"
#include "game/editor/templates/placing.h"
#include "game/ui/templates/ui_look.h"

namespace UiTemplates {

using Placing::Pin;

namespace {
constexpr engine::Vector2 headingSize{760, 230};
constexpr engine::Vector2 bonePanelSize{600, 300};
constexpr float margin = 48;
}  // namespace

CreatureEditor::BonePanel& BuildBonePanel(engine::Transform& parent) {
    const Look& l = look();
    SoftPanel& panel = Panel(parent, "Bone Panel", bonePanelSize);
    // The pin point is the middle of the right edge: x becomes -48, and y, at neither end, keeps
    // its 0.
    Pin(panel.rectTransform(), {1, 0.5f}, {margin, 0});
    auto& bonePanel = panel.sceneObject().AddComponent<CreatureEditor::BonePanel>();

    engine::Text& title = Label(panel.transform(), "Bone thickness", {bonePanelSize.x - 80, 80}, l.headingSize,
                                engine::TextAnchor::MiddleLeft, engine::Font::Style::Bold);
    title.color = l.heading;
    Pin(title.rectTransform(), {0, 1}, {40, 30});

    CreatureEditor::SliderHolder& size = BuildSliderHolder(panel.transform(), "Thinner  ·  thicker", bonePanelSize.x - 80);
    // The slider block is 136 tall and starts 40 up, so it reaches 176; the title reaches 110 down
    // from the top, which leaves 14 of the panel's 300 between them.
    Pin(*size.sceneObject().GetComponent<engine::RectTransform>(), {0.5f, 0}, {0, 40});
    bonePanel.boneSize = size;

    panel.sceneObject().SetActive(false);
    return bonePanel;
}

engine::SceneObject& BuildBodyBuilderUITemplate(engine::Transform* parent) {
    const Look& l = look();
    engine::SceneObject& root = engine::SceneObject::Create("Body Builder UI", parent);
    root.AddComponent<engine::RectTransform>().StretchToParent();
    auto& window = root.AddComponent<CreatureEditor::BodyBuilderUI>();

    SoftPanel& heading = Panel(root.transform(), "Heading", headingSize);
    Pin(heading.rectTransform(), {0, 1}, {margin, margin});
    engine::Text& title = Label(heading.transform(), "Shape the body", {headingSize.x - 80, 90}, l.titleSize,
                                engine::TextAnchor::MiddleLeft, engine::Font::Style::Bold);
    title.color = l.heading;
    Pin(title.rectTransform(), {0, 1}, {40, 24});
    engine::Text& hint = Label(heading.transform(),
                               "Drag an arrow to make the body longer or shorter. Tap a bone to change its thickness.",
                               {headingSize.x - 80, 100}, l.smallSize, engine::TextAnchor::UpperLeft);
    hint.color = l.mutedText;
    // The title takes 24 to 114 below the top, so the hint starts at 118 and ends at 218, inside
    // the heading's 230.
    Pin(hint.rectTransform(), {0, 1}, {40, 118});

    window.bonePanel = BuildBonePanel(root.transform());

    // The callback outlives this function, so it keeps a Ref to the window and tests it before
    // calling Quit.
    window.footer = BuildFooter(root.transform(), "Next", [self = engine::Ref<CreatureEditor::BodyBuilderUI>(window)] {
        if (self) self->Quit();
    });

    root.SetActive(false);
    return root;
}

}  // namespace UiTemplates
