// The creature's looks: the palette's colour maths, the palette popup opened from a colour slot,
// and the appearance panel's picks reaching the save and the painted body.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/creature/texture_builder.h"
#include "game/editor/appearance_panel.h"
#include "game/editor/color_palette.h"
#include "game/editor/colors_picker.h"
#include "game/editor/creature_stage.h"
#include "game/editor/templates/appearance_panel_template.h"
#include "game/editor/templates/picker_templates.h"
#include "game/editor/templates/widget_templates.h"
#include "game/ui/blocker_controller.h"
#include "game/ui/templates/blocker_layer_template.h"
#include "tests/game/editor_body_test_fixture.h"

using CreatureEditor::ColorPalette;
using engine::Color;
using engine::Color32;
using engine::Vector2;

namespace {


// Checks the colour tools from plain arithmetic up to a repainted creature. The first two tests
// call ColorPalette's functions without a scene. ColorPaletteTest then joins slots, a palette and
// a window stack, with SlotLog in the place of the panel, while AppearancePanelTest puts the real
// panel on an open creature. In both, a tap on a slot opens the palette and a tap on a board
// swatch sends its colour back through that slot. With the real panel the colour ends in the save
// and the body's texture, and undo takes it back.
void ExpectColor(Color actual, Color expected, const std::string& where) {
    // The tolerance is far below one byte step (1 / 255 is about 0.004), so two neighbouring byte
    // colours never pass as equal.
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << where;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << where;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << where;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << where;
}

TEST(ColorPaletteHueStrip, SixSegmentsRoundTheWheelInIntegerSteps) {
    // Each segment moves one channel by ten steps of 25, which is 250 and not 255. Green therefore
    // tops out at 250 (index 10), and red falls from 255 to 5 (index 20) and stays there until the
    // fifth segment brings it back to 255 (index 50).
    const std::vector<Color32> strip = ColorPalette::HueStrip(10);  // step 255 / 10 = 25
    ASSERT_EQ(strip.size(), 60u);
    struct Case { std::size_t index; Color32 color; };
    for (auto c : {Case{0, {255, 0, 0}}, Case{9, {255, 225, 0}}, Case{10, {255, 250, 0}}, Case{19, {30, 250, 0}},
                   Case{20, {5, 250, 0}}, Case{30, {5, 250, 250}}, Case{40, {5, 0, 250}}, Case{50, {255, 0, 250}},
                   Case{59, {255, 0, 25}}}) {
        EXPECT_EQ(strip[c.index], c.color) << c.index;
    }
    for (const Color32& c : strip) EXPECT_EQ(c.a, 255);
    // Another swatch count keeps to the byte range: 255 / 7 = 36 per step.
    const std::vector<Color32> seven = ColorPalette::HueStrip(7);
    ASSERT_EQ(seven.size(), 42u);
    // Seven steps of 36 give 252, the green at the start of the second segment. The last swatch,
    // index 41, is six steps down the final segment: blue is 252 - 6 x 36 = 36.
    EXPECT_EQ(seven[7], Color32(255, 252, 0));
    EXPECT_EQ(seven[41], Color32(255, 0, 36));
}

TEST(ColorPaletteBoard, RowsRunFromWhiteToTheHueAndColumnsDarkenTowardTheFirst) {
    const Color hue{1, 0.5f, 0};
    struct Case { int row, column; Color expected; };
    // A colour is a blend from white to the hue by row / 4, then scaled by column / 4. Row 2,
    // column 2 blends halfway to (1, 0.75, 0.5) and halves that to (0.5, 0.375, 0.25). Alpha stays
    // 1 throughout.
    for (auto c : {Case{0, 4, {1, 1, 1, 1}}, Case{4, 4, {1, 0.5f, 0, 1}}, Case{0, 2, {0.5f, 0.5f, 0.5f, 1}},
                   Case{4, 1, {0.25f, 0.125f, 0, 1}}, Case{2, 4, {1, 0.75f, 0.5f, 1}},
                   Case{2, 2, {0.5f, 0.375f, 0.25f, 1}}}) {
        ExpectColor(ColorPalette::BoardColor(hue, 5, c.row, c.column), c.expected,
                    std::to_string(c.row) + "," + std::to_string(c.column));
    }
}

// A controller of colour slots that keeps what they report.
struct SlotLog : engine::Behaviour, CreatureEditor::ColorsPicker::IController {
    ENGINE_COMPONENT(SlotLog)
    WindowsController* GetWindowsController() const override { return windows; }
    // Keeps the slot's id beside the colour, so a test can tell which slot reported as well as
    // what it reported.
    void OnPickColor(CreatureEditor::ColorPicker& picker, Color color) override { picks.push_back({picker.id, color}); }
    // Null until the test sets it, which has to happen before a slot is tapped, since the palette
    // opens in these windows.
    WindowsController* windows = nullptr;
    std::vector<std::pair<int, Color>> picks;
};

class ColorPaletteTest : public gametest::GameUiTest {
protected:
    ColorPaletteTest()
        : blocker(UiTemplates::BuildBlockerLayer()), windows(nullptr, canvas->transform(), &blocker),
          paletteTemplate(UiTemplates::BuildColorPaletteTemplate(nullptr)) {}

    // Must stay declared before windows: members are built in declaration order, and windows is
    // given this object's address. Destruction runs the other way, so the blocker also outlives
    // windows.
    BlockerController blocker;
    WindowsController windows;
    engine::SceneObject& paletteTemplate;
};

TEST_F(ColorPaletteTest, ASlotOpensThePaletteAndTakesTheBoardSwatchTapped) {
    CreatureEditor::ColorsPicker& picker = UiTemplates::BuildColorsPicker(canvas->transform(), {"Main", "Pattern"}, 600);
    picker.colorPalette = paletteTemplate;
    auto& log = engine::SceneObject::Create("Panel").AddComponent<SlotLog>();
    log.windows = &windows;
    picker.Begin(log, {Color32(255, 0, 0, 255), Color32(255, 235, 4, 255)});
    ASSERT_EQ(picker.colorPickers.size(), 2u);
    CreatureEditor::ColorPicker& second = *picker.colorPickers[1];
    EXPECT_EQ(second.id, 1);
    ExpectColor(second.image->color, static_cast<Color>(Color32(255, 235, 4, 255)), "slot 1 shows its colour");
    Steps(1);

    Click(gametest::ScreenCentre(second.transform()));
    auto* palette = dynamic_cast<ColorPalette*>(windows.LastWindow());
    ASSERT_NE(palette, nullptr) << "tapping a slot opens the palette";
    EXPECT_TRUE(palette->Popup());
    // The sizes are read from the palette instead of written as numbers, so the checks below hold
    // for whatever accuracy and strip length the template sets.
    const int n = palette->colorAccuracy;
    ASSERT_EQ(palette->board->childCount(), n * n) << "the swatch template is gone";
    ASSERT_EQ(palette->list->childCount(), 6 * palette->colorAmount);
    ASSERT_EQ(palette->colors.size(), static_cast<std::size_t>(n));
    ExpectColor(palette->colors[n - 1][n - 1]->color, Color::red, "the board starts on red");
    Steps(1);

    // A strip swatch recolours the board for its hue.
    engine::Transform& strip20 = palette->list->GetChild(20);
    Click(gametest::ScreenCentre(strip20));
    // Takes the expected hue from the tapped swatch itself, so the board is compared with what the
    // strip shows and not with a second calculation.
    const Color hue = strip20.sceneObject().GetComponent<engine::Graphic>()->color;
    ExpectColor(palette->colors[n - 1][n - 1]->color, hue, "the pure hue in the last row's last column");
    ExpectColor(palette->colors[0][n - 1]->color, Color::white, "white in the first row's last column");
    EXPECT_TRUE(palette->IsOpen());

    // One column short of the pure hue, so the swatch is darker than the strip's colour and a slot
    // that passed on the hue instead of the swatch would fail. The colour is read before the click
    // because that click closes the palette.
    const Color picked = palette->colors[n - 1][n - 2]->color;
    Click(gametest::ScreenCentre(palette->colors[n - 1][n - 2]->transform()));
    EXPECT_FALSE(palette->IsOpen()) << "a board swatch closes the palette";
    ASSERT_EQ(log.picks.size(), 1u);
    EXPECT_EQ(log.picks[0].first, 1);
    ExpectColor(log.picks[0].second, picked, "the slot passes the swatch's colour up");
    ExpectColor(second.image->color, picked, "the slot shows it");
    ExpectColor(picker.colorPickers[0]->image->color, Color::red, "the other slot keeps its colour");

    // Closing the palette without a pick changes nothing.
    Click(gametest::ScreenCentre(second.transform()));
    // The pointer from the first opening is used again, so this also requires the slot to reopen
    // the same palette object.
    ASSERT_TRUE(palette->IsOpen());
    palette->Quit();
    EXPECT_EQ(log.picks.size(), 1u);
}

class AppearancePanelTest : public editortest::BodyBuildingTest {
protected:
    AppearancePanelTest() : paletteTemplate(UiTemplates::BuildColorPaletteTemplate(nullptr)) {
        Open({0});
        // The body builder's window is closed first, so of the two only the appearance panel is
        // open when the clicks come.
        editorUI->windowsController->Close(*editorUI->bodyBuilderUI);
        stage = &engine::SceneObject::Create("Stage").AddComponent<CreatureEditor::CreatureStage>();
        // The stage has to hold the texture list before the panel begins on it, because the panel
        // takes its list from there.
        stage->texturePicker = UiTemplates::BuildTexturePickerTemplate(
            nullptr, controller->creatureBuilder->textureBuilder->allTextures, 600);
        panel = &UiTemplates::BuildAppearancePanel(canvas->transform(), paletteTemplate, {700, 900});
        editorUI->windowsController->Open(*panel);
        panel->Begin(*stage, *controller->creatureBuilder);
        Steps(1);
    }
    // One corner texel stands for the whole body. That is enough only because the patterns used
    // here are a single colour all over.
    Color Painted() const { return controller->creatureBuilder->textureBuilder->texture->GetPixel(0, 0); }

    engine::SceneObject& paletteTemplate;
    CreatureEditor::CreatureStage* stage = nullptr;
    CreatureEditor::AppearancePanel* panel = nullptr;
};

TEST_F(AppearancePanelTest, PickingAPatternAndAColourRepaintsTheBodyAndIsAnEdit) {
    ASSERT_TRUE(panel->texturePicker);
    engine::Transform* container = panel->transform().Find("Container/TexturePickerContainer");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(panel->texturePicker->transform().parent(), container);
    // The constructor has already begun the panel once, so this is the second time on the same
    // stage and creature.
    panel->Begin(*stage, *controller->creatureBuilder);
    EXPECT_EQ(container->childCount(), 1) << "beginning again makes no second list";

    // The stock's pattern 1 is the secondary colour everywhere: the body turns yellow.
    ExpectColor(Painted(), static_cast<Color>(Color32(255, 0, 0, 255)), "a plain red body");
    Click(gametest::ScreenCentre(panel->texturePicker->transform().Find("Items")->GetChild(1)));
    EXPECT_EQ(Save().texture, 1);
    // Green is the channel that tells the two colours apart: the red body has 0 there, the
    // secondary colour 235 of 255, about 0.92.
    EXPECT_NEAR(Painted().g, 235 / 255.0f, 1e-2f);
    EXPECT_TRUE(controller->CanUndo());

    // The main colour from the palette's board.
    CreatureEditor::ColorPicker& main = *panel->colorsPicker->colorPickers[0];
    Click(gametest::ScreenCentre(main.transform()));
    auto* palette = dynamic_cast<ColorPalette*>(editorUI->windowsController->LastWindow());
    ASSERT_NE(palette, nullptr);
    Steps(1);
    // The board still starts on red here, as no strip swatch was tapped. Row 2, column 3 is
    // neither white nor the pure hue, so the saved value can only come from this swatch's own
    // blend.
    const Color picked = palette->colors[2][3]->color;
    Click(gametest::ScreenCentre(palette->colors[2][3]->transform()));
    // The save keeps byte colours, so the picked colour is converted to bytes as well and the two
    // can be compared exactly.
    EXPECT_EQ(Save().colors[0], Color32(picked));

    // Undo runs backwards through the picks, one step for each: first the main colour returns to
    // red, then the pattern returns to 0.
    ASSERT_TRUE(controller->Undo());
    EXPECT_EQ(Save().colors[0], Color32(255, 0, 0, 255));
    ASSERT_TRUE(controller->Undo());
    EXPECT_EQ(Save().texture, 0);
    ExpectColor(Painted(), static_cast<Color>(Color32(255, 0, 0, 255)), "the body is plain red again");
    // The slot is compared only after Refresh, which reads the colours from the save again; the
    // undo went through the controller and not through the panel.
    panel->Refresh();
    ExpectColor(main.image->color, static_cast<Color>(Color32(255, 0, 0, 255)), "the slot follows the save");
}

}  // namespace
