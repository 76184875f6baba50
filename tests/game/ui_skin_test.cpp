// The game's skin on everything that builds UI: each template of the game and each engine
// default control, built after the skin was handed over, draws in the skin's colours, with
// its text sizes and its rounded shapes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ui/blocker_window.h"
#include "game/ui/pagination/page_picker.h"
#include "game/ui/progress_bar.h"
#include "game/ui/templates/blocker_layer_template.h"
#include "game/ui/templates/confirm_dialog_template.h"
#include "game/ui/templates/page_picker_template.h"
#include "game/ui/templates/progress_bar_template.h"
#include "game/ui/templates/rounded_shape.h"
#include "game/ui/templates/soft_panel.h"
#include "game/ui/templates/toast_template.h"
#include "game/ui/templates/ui_look.h"
#include "game/ui/toast.h"
#include "game_ui_fixture.h"

using engine::Color;
using engine::DefaultControls;
using engine::SceneObject;
using engine::Transform;
using UiTemplates::look;

namespace {

class UiSkinTest : public gametest::GameUiTest {
protected:
    // The default controls' skin outlives a test, so it is put back here; otherwise a test that
    // hands over its own skin would change the controls of the tests after it.
    ~UiSkinTest() override { UiTemplates::ApplyToDefaultControls(); }

    // Spans the rectangle between two opposite corners, which fits objects that are not rotated.
    static engine::Rect ScreenRect(SceneObject& o) {
        const auto corners = o.GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    // Leaves alpha out, and allows each channel a rounding difference well below one step of an
    // 8-bit colour (about 0.004).
    static bool SameHue(Color a, Color b) {
        return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
    }
    // Whether a quad of this colour (text glyphs or shapes) is drawn inside the object's
    // rectangle; shapes' edges are partly covered, so only the colour's hue counts.
    bool Draws(SceneObject& o, Color color, bool glyphs) {
        // Works from the draw list of the last frame, so the object must have been through a step
        // since it was built or changed.
        const engine::Rect r = ScreenRect(o);
        for (const engine::UiQuad& q : ui->drawList().quads) {
            // Text and shapes are kept apart so that a label in the right colour cannot stand in
            // for its background. Quads with no alpha are skipped because they show nothing.
            if ((q.kind == engine::UiTextureKind::Glyphs) != glyphs || q.color.a <= 0) continue;
            // A quad counts by where its middle falls, not by which object made it: a child's quad
            // inside the rectangle counts for the parent too. That is how a panel's fill, rim and
            // shadow can all be looked up at its root.
            if (r.Contains((q.position[0] + q.position[2]) * 0.5f) && SameHue(q.color, color)) return true;
        }
        return false;
    }
    // Throws on a missing part instead of returning null, so callers can use the reference at once
    // and the test fails with the path in its message.
    static SceneObject& Find(SceneObject& root, const std::string& path) {
        if (path.empty()) return root;
        Transform* t = root.transform().Find(path);
        if (!t) throw std::runtime_error("no part " + path + " under " + root.name);
        return t->sceneObject();
    }
};

// A part of a built piece and what it should show: a shape's or a text's colour, and a text's
// size when one is given.
struct Part {
    std::string path;  // below the piece's root; empty: the root itself
    Color color;
    // Also decides which quads are searched: glyphs when true, shapes when false.
    bool text = false;
    // 0 leaves the size unchecked.
    float fontSize = 0;
    // Looked at only when a font size is given as well.
    bool buttonLabel = false;  // in the buttons' text style
};
struct Case {
    const char* what;
    // Returns the root from which the parts' paths start. Pieces that bring a canvas of their own
    // ignore the one passed in.
    std::function<SceneObject&(Transform& canvas)> build;
    std::vector<Part> parts;
};

// An inactive object draws nothing, so a piece is switched on before it is measured; returning the
// same object lets a builder do it in one expression.
SceneObject& Shown(SceneObject& o) {
    o.SetActive(true);
    return o;
}

// Runs through a table: build a piece, step a frame, look for each part's colour in the draw list,
// and remove the piece. A new template or control is covered by adding a row.
TEST_F(UiSkinTest, EveryTemplateAndDefaultControlDrawsInTheSkin) {
    // The expected values are read from the skin itself, so changing one of its colours or sizes
    // needs no change in the table.
    const UiTemplates::Look& l = look();
    const std::vector<Case> cases = {
        {"panel", [](Transform& c) -> SceneObject& { return UiTemplates::Panel(c, "Panel", {600, 400}).sceneObject(); },
         {{"", l.panel}, {"", l.panelRim}, {"", l.shadow}}},
        {"main button",
         [&](Transform& c) -> SceneObject& { return UiTemplates::RoundedButton(c, "Go", {300, 90}, l.button).sceneObject(); },
         {{"", l.button}, {"Text", l.buttonText, true, l.buttonTextSize, true}}},
        {"label", [&](Transform& c) -> SceneObject& { return UiTemplates::Label(c, "Hello", {300, 60}, l.bodySize).sceneObject(); },
         {{"", l.text, true, l.bodySize}}},
        {"icon", [](Transform& c) -> SceneObject& { return UiTemplates::Icon(c, UiTemplates::IconKind::Gear, 96).sceneObject(); },
         {{"", l.icon}}},
        {"confirm dialog",
         [](Transform& c) -> SceneObject& { return Shown(UiTemplates::BuildConfirmDialogTemplate(&c)); },
         {{"Panel", l.panel},
          {"Panel/Cancel Button", l.quietButton},
          {"Panel/OK Button", l.button},
          {"Panel/OK Button/Text", l.buttonText, true, l.buttonTextSize, true}}},
        {"toast",
         [](Transform&) -> SceneObject& {
             // Draws passes over quads without alpha, and an empty text has no glyphs to find, so
             // the toast is made opaque and given words first.
             Toast& toast = UiTemplates::BuildToast();
             toast.canvasGroup->alpha = 1;
             toast.text->text = "Saved";
             return toast.sceneObject();
         },
         {{"", l.toast}, {"", l.toastRim}, {"Text", l.text, true, l.bodySize}}},
        {"blocker", [](Transform&) -> SceneObject& { return Shown(UiTemplates::BuildBlockerLayer().sceneObject()); },
         {{"", l.shade}}},
        {"progress bar",
         [](Transform& c) -> SceneObject& {
             // Half progress gives the fill a width to draw beside the track.
             ProgressBar& bar = UiTemplates::BuildProgressBar(c, {600, 34});
             bar.SetProgress(0.5f);
             return bar.sceneObject();
         },
         {{"", l.track}, {"Fill", l.accent}}},
        {"page picker",
         [](Transform& c) -> SceneObject& {
             // Gives the page text some glyphs for its colour to be found in.
             auto& picker = UiTemplates::BuildPagePicker(c, 560);
             picker.text->text = "1/3";
             return picker.sceneObject();
         },
         {{"Previous Button", l.quietButton},
          {"Next Button/Next Icon", l.icon},
          {"Page", l.track},
          {"Page/Text", l.mutedText, true, l.bodySize}}},
        {"default panel", [](Transform& c) -> SceneObject& { return DefaultControls::CreatePanel(c, {600, 400}).sceneObject(); },
         {{"", l.panel}}},
        {"default button",
         [](Transform& c) -> SceneObject& { return DefaultControls::CreateButton(c, "Press").sceneObject(); },
         {{"", l.button}, {"Text", l.buttonText, true, l.buttonTextSize, true}}},
        {"default text", [&](Transform& c) -> SceneObject& { return DefaultControls::CreateText(c, "Words", l.labelSize).sceneObject(); },
         {{"", l.text, true}}},
        {"default toggle",
         [](Transform& c) -> SceneObject& { return DefaultControls::CreateToggle(c, "Lights").sceneObject(); },
         {{"Background", l.field}, {"Background/Checkmark", l.accent}, {"Label", l.text, true, l.buttonTextSize}}},
        {"default slider",
         [](Transform& c) -> SceneObject& {
             // As with the progress bar, half way leaves a fill to be found.
             engine::Slider& slider = DefaultControls::CreateSlider(c);
             slider.SetValueWithoutNotify(0.5f);
             return slider.sceneObject();
         },
         {{"Background", l.track}, {"Fill Area/Fill", l.accent}, {"Handle Slide Area/Handle", l.handle}}},
        {"default input field",
         [](Transform& c) -> SceneObject& { return DefaultControls::CreateInputField(c, "Your name").sceneObject(); },
         {{"", l.field}, {"Placeholder", l.placeholder, true, l.buttonTextSize}}},
        {"default drop-down, opened",
         [](Transform& c) -> SceneObject& {
             engine::Dropdown& dropdown = DefaultControls::CreateDropdown(c, {"Reef", "Kelp", "Lagoon"});
             dropdown.SetValueWithoutNotify(1);
             // The opened list is not below the drop-down, so this row checks only the field and
             // its caption; the list has its own test.
             dropdown.Show();
             return dropdown.sceneObject();
         },
         {{"", l.field}, {"Label", l.fieldText, true, l.buttonTextSize}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pieces are built one at a time because Draws goes by place: two pieces standing on the
        // same spot could be taken for one another.
        SceneObject& piece = c.build(canvas->transform());
        Steps(1);
        for (const Part& part : c.parts) {
            SceneObject& o = Find(piece, part.path);
            // Not fatal, so one run reports all the parts that miss their colour.
            EXPECT_TRUE(Draws(o, part.color, part.text)) << "'" << part.path << "' in the skin's colour";
            if (part.fontSize > 0) {
                const engine::Text* text = o.GetComponent<engine::Text>();
                ASSERT_NE(text, nullptr) << part.path;
                EXPECT_FLOAT_EQ(text->fontSize, part.fontSize) << part.path;
                if (part.buttonLabel) {
                    EXPECT_EQ(text->fontStyle, l.buttonTextStyle) << part.path << ": a button's label";
                }
            }
        }
        // Has to happen before the next piece is built, for the same reason that only one stands
        // at a time.
        engine.world().DestroyImmediate(piece);
        // Pieces with canvases of their own go with them; the drop-down's list lies on the canvas.
        for (const char* leftover : {"Dropdown List", "Dropdown Blocker"})
            if (SceneObject* o = engine.world().Find(leftover)) engine.world().DestroyImmediate(*o);
    }
}

// Colours are looked up in the draw list after a step, while radii and tints are read from the
// components, so the controls created further down need no step of their own.
TEST_F(UiSkinTest, TheOpenedListAndTheControlsShapesComeFromTheSkin) {
    const UiTemplates::Look& l = look();
    engine::Dropdown& dropdown = DefaultControls::CreateDropdown(canvas->transform(), {"Reef", "Kelp", "Lagoon"});
    // Choosing item 1 leaves item 0 as an example of an item that is not chosen.
    dropdown.SetValueWithoutNotify(1);
    dropdown.Show();
    Steps(1);
    // Item paths start at the list, which is found through the drop-down and not below it.
    SceneObject& list = *dropdown.list();
    EXPECT_TRUE(Draws(list, l.list, false));
    EXPECT_TRUE(Draws(Find(list, "Item 1"), l.selectedItem, false)) << "the chosen item";
    EXPECT_TRUE(Draws(Find(list, "Item 0"), l.listItem, false));
    EXPECT_TRUE(Draws(Find(list, "Item 0/Label"), l.fieldText, true));

    // The controls' parts are nine-sliced over the corner sprite with the skin's radii, and
    // change colour with the skin's state tints.
    struct Shape {
        engine::Image* image;
        // The radius expected as the width of the image's nine-slice border.
        float radius;
    };
    engine::Button& button = DefaultControls::CreateButton(canvas->transform(), "Press", {320, 80});
    // The height of 40 matters: the handle's expected radius of 20 below is half of it.
    engine::Slider& slider = DefaultControls::CreateSlider(canvas->transform(), {400, 40});
    engine::Toggle& toggle = DefaultControls::CreateToggle(canvas->transform(), "Lights", {400, 60});
    for (auto [image, radius] :
         {Shape{button.GetComponent<engine::Image>(), l.buttonRadius},
          Shape{dropdown.GetComponent<engine::Image>(), l.fieldRadius},
          Shape{DefaultControls::CreatePanel(canvas->transform(), {600, 400}).GetComponent<engine::Image>(), l.panelRadius},
          Shape{toggle.sceneObject().transform().Find("Background")->sceneObject().GetComponent<engine::Image>(), l.fieldRadius},
          // A slider's handle is a circle.
          Shape{slider.handleRect->sceneObject().GetComponent<engine::Image>(), 20},
          // The opened list is rounded like a field, its items inset by the padding to match.
          Shape{list.GetComponent<engine::Image>(), l.fieldRadius},
          Shape{Find(list, "Item 0").GetComponent<engine::Image>(), l.fieldRadius - dropdown.style.padding}}) {
        // Fatal, because the image is used right below.
        ASSERT_NE(image, nullptr);
        SCOPED_TRACE(image->sceneObject().name);
        // All the shapes share this one sprite, so their radii differ only in the border checked
        // below.
        EXPECT_EQ(image->texture, UiTemplates::CornerSprite());
        EXPECT_EQ(image->type, engine::Image::Type::Sliced);
        EXPECT_FLOAT_EQ(image->border.x, radius);
    }
    // The list's type is spelled out because the four pointers have different types, from which no
    // common one could be deduced.
    for (const engine::Selectable* control : std::initializer_list<const engine::Selectable*>{&button, &slider, &toggle, &dropdown}) {
        EXPECT_EQ(control->colors.highlightedColor, l.hoverTint);
        EXPECT_EQ(control->colors.pressedColor, l.pressedTint);
        EXPECT_EQ(control->colors.disabledColor, l.disabledTint);
    }
}

// Changes colours and a text size in a copy of the skin, so a control that kept a value from the
// usual skin would fail here.
TEST_F(UiSkinTest, ControlsWearWhicheverSkinIsHandedOver) {
    UiTemplates::Look sunset = look();
    sunset.button = {0.9f, 0.3f, 0.2f, 1};
    sunset.buttonText = {0.1f, 0.05f, 0.2f, 1};
    sunset.bodySize = 30;
    // The copy already holds a button text size worked out from the old body size, and setting
    // bodySize alone does not change it. One step down from 30 is about 27.4, two steps being a
    // factor of 1.2.
    sunset.buttonTextSize = UiTemplates::TextStep(sunset.bodySize, -1);
    // Comes before the button is created, since controls take the skin in force when they are
    // built.
    UiTemplates::ApplyToDefaultControls(sunset);
    engine::Button& button = DefaultControls::CreateButton(canvas->transform(), "Press");
    Steps(1);
    EXPECT_TRUE(Draws(button.sceneObject(), sunset.button, false));
    EXPECT_TRUE(Draws(button.sceneObject(), sunset.buttonText, true));
    EXPECT_FLOAT_EQ(button.GetComponentInChildren<engine::Text>()->fontSize, sunset.buttonTextSize);
}

// Needs no canvas or frame: it only reads numbers from the skin.
TEST(UiSkinTextScale, StepsClimbByOneRatioFromTheBodySize) {
    const UiTemplates::Look& l = look();
    // Sizes grow with their step; two steps make ×1.2.
    const float sizes[] = {l.captionSize, l.smallSize, l.labelSize, l.buttonTextSize, l.bodySize, l.headingSize, l.titleSize,
                           l.displaySize};
    // Strictly smaller, so two neighbouring sizes that became equal would fail too.
    for (std::size_t i = 1; i < std::size(sizes); ++i) EXPECT_LT(sizes[i - 1], sizes[i]) << i;
    // Neighbours in the list above need not be one step apart: body to heading is already the full
    // 1.2, while label to body has the button text size in between.
    EXPECT_NEAR(l.headingSize / l.bodySize, 1.2f, 1e-4f);
    EXPECT_NEAR(l.bodySize / l.labelSize, 1.2f, 1e-4f);
    // A skin made from another body size scales all of its text.
    const UiTemplates::Look small{.bodySize = 19};
    // Half holds because 19 is half of the skin's body size, 38; with another body size there, 19
    // has to change along with it. Here the other sizes follow since bodySize is given at
    // initialisation, not assigned afterwards.
    EXPECT_NEAR(small.titleSize, l.titleSize / 2, 1e-3f);
    EXPECT_NEAR(small.captionSize, l.captionSize / 2, 1e-3f);
}

}  // namespace
