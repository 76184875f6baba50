// The editor's small widgets, built from their templates and driven by clicks: the stepped
// slider, the tabs and the texture list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/editor/category_picker.h"
#include "game/editor/slider_holder.h"
#include "game/editor/switcher.h"
#include "game/editor/templates/picker_templates.h"
#include "game/editor/templates/widget_templates.h"
#include "game_ui_fixture.h"

using CreatureEditor::CategoryPicker;
using CreatureEditor::SliderHolder;
using CreatureEditor::Switcher;
using engine::Vector2;

namespace {

// Drives each widget through its public calls and through clicks at screen positions, and checks
// both what it shows and what it reports. The slider and the tabs report to a callback given to
// Begin, while the texture list reports to a controller object, for which PickLog stands in. A
// rule runs through the slider and tab tests: Begin sets the shown state silently, and only a
// later change is reported.
class EditorWidgetsTest : public gametest::GameUiTest {};

TEST_F(EditorWidgetsTest, SliderHolderStepsTheSliderAndShowsStepTimesValueWithTheUnit) {
    SliderHolder& holder = UiTemplates::BuildSliderHolder(canvas->transform(), "Size", 600);
    Steps(1);
    struct Case { float min, max, step, default_; std::string unit; float rawMin, rawMax, rawDefault; std::string shown; };
    // The slider works in whole steps, so its raw numbers are the real ones divided by the step.
    // For 0 to 3 mm in steps of 0.5 it runs from 0 to 6 and starts at 3, shown as 3 x 0.5 = 1.5
    // mm.
    for (const Case& c : {Case{-5, 5, 1, 0, "", -5, 5, 0, "0"}, Case{0, 3, 0.5f, 1.5f, " mm", 0, 6, 3, "1.5 mm"},
                          Case{-3, 3, 1, 2, "", -3, 3, 2, "2"}, Case{10, 100, 10, 40, "%", 1, 10, 4, "40%"}}) {
        std::vector<float> passed;
        // Begin takes the default first and then the range, unlike the order of the fields in
        // Case. The callback refers to this pass's own list, so every pass has to begin the holder
        // anew.
        holder.Begin({c.default_, c.min, c.max, c.step, c.unit, [&](float v) { passed.push_back(v); }});
        EXPECT_FLOAT_EQ(holder.slider->minValue(), c.rawMin) << c.shown;
        EXPECT_FLOAT_EQ(holder.slider->maxValue(), c.rawMax) << c.shown;
        EXPECT_FLOAT_EQ(holder.slider->value(), c.rawDefault) << c.shown;
        EXPECT_TRUE(holder.slider->wholeNumbers());
        EXPECT_EQ(holder.text->text, c.shown);
        EXPECT_TRUE(passed.empty()) << "beginning raises no change";

        // A change of the slider passes the raw value and shows step x value.
        holder.slider->SetValue(c.rawMax);
        ASSERT_EQ(passed.size(), 1u) << c.shown;
        EXPECT_FLOAT_EQ(passed[0], c.rawMax);
        EXPECT_EQ(holder.text->text, holder.Text(c.rawMax));

        // UpdateValue shows a value without raising a change.
        holder.UpdateValue(c.rawMin);
        EXPECT_EQ(passed.size(), 1u);
        EXPECT_FLOAT_EQ(holder.slider->value(), c.rawMin);
        EXPECT_EQ(holder.text->text, holder.Text(c.rawMin));
    }
    // An empty callback is accepted, and with it the holder stops reporting to the last pass's
    // list, which is gone by now.
    holder.Begin({0, -5, 5, 1, "", {}});
    EXPECT_EQ(holder.Text(-4), "-4");  // step 1: the shown number is the slider's own
}

TEST_F(EditorWidgetsTest, SliderHolderFollowsADragOfItsHandle) {
    SliderHolder& holder = UiTemplates::BuildSliderHolder(canvas->transform(), "Size", 600);
    std::vector<float> passed;
    holder.Begin({0, -5, 5, 1, "", [&](float v) { passed.push_back(v); }});
    Steps(1);
    // Corners 0 and 2 lie diagonally opposite, so their mean height is the slider's middle and
    // corner 2 gives its right edge.
    const auto corners = holder.slider->sceneObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
    const float y = (corners[0].y + corners[2].y) / 2;
    // Two pixels inside the edge, so that the click still lands on the slider; as the value is
    // whole, it rounds to the full 5.
    Click({corners[2].x - 2, y});  // the right end: the maximum
    ASSERT_FALSE(passed.empty());
    // Looks at the last report only, so the test doesn't depend on how many changes one click
    // raises.
    EXPECT_FLOAT_EQ(passed.back(), 5);
    EXPECT_EQ(holder.text->text, "5");
}

TEST_F(EditorWidgetsTest, SwitcherHighlightsTheChosenTabAndRunsOnlyOnAChange) {
    Switcher& switcher = UiTemplates::BuildSwitcher(canvas->transform(), {"Parts", "Looks"}, {600, 100});
    engine::Transform& first = switcher.transform().GetChild(0);
    engine::Transform& second = switcher.transform().GetChild(1);
    // Read before Begin, which paints the first tab in the selection colour; afterwards the plain
    // colour could no longer be taken from it.
    const engine::Color tabColor = first.sceneObject().GetComponent<engine::Graphic>()->color;
    int switches = 0;
    switcher.Begin([&](Switcher& s) {
        ++switches;
        EXPECT_EQ(&s, &switcher);
    });
    Steps(1);
    EXPECT_TRUE(switcher.First());
    EXPECT_EQ(switcher.Image()->color, Switcher::selectionColor);

    Click(gametest::ScreenCentre(first));  // already chosen: nothing
    // Covers Begin as well as the click: neither may have run the action by now.
    EXPECT_EQ(switches, 0);
    EXPECT_TRUE(switcher.First());

    Click(gametest::ScreenCentre(second));
    EXPECT_EQ(switches, 1);
    EXPECT_FALSE(switcher.First());
    // The choice is held as the tab's transform, so it's compared by address with the second
    // child.
    EXPECT_EQ(switcher.picked.get(), &second);
    EXPECT_EQ(first.sceneObject().GetComponent<engine::Graphic>()->color, tabColor);
    EXPECT_EQ(second.sceneObject().GetComponent<engine::Graphic>()->color, Switcher::selectionColor);

    Click(gametest::ScreenCentre(second));
    EXPECT_EQ(switches, 1);
    Click(gametest::ScreenCentre(first));
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(second.sceneObject().GetComponent<engine::Graphic>()->color, tabColor);

    // Beginning on another tab highlights it without running the action.
    switcher.Begin([&](Switcher&) { ++switches; }, 1);
    EXPECT_EQ(switches, 2);
    EXPECT_FALSE(switcher.First());
    // The first tab was the chosen one until this Begin, so beginning again must also clear the
    // old highlight.
    EXPECT_EQ(first.sceneObject().GetComponent<engine::Graphic>()->color, tabColor);
}

struct PickLog : engine::Behaviour, CategoryPicker::IController {
    ENGINE_COMPONENT(PickLog)
    void OnPickCategory(CategoryPicker&, int id) override { categories.push_back(id); }
    // The three lists grow together, so the same index in each describes the same tap.
    void OnPickItem(CategoryPicker& picker, const CategoryPicker::Item& item) override {
        pickers.push_back(&picker);
        items.push_back(item.Id());
        names.push_back(item.Name());
    }
    void OnPointerOverItem(CategoryPicker&, const CategoryPicker::Item& item) override { over.push_back(item.Id()); }
    std::vector<CategoryPicker*> pickers;
    std::vector<int> categories, items, over;
    std::vector<std::string> names;
};

TEST_F(EditorWidgetsTest, TextureListCopiesItsTemplateAndReportsTheTappedItemsIndex) {
    std::vector<std::shared_ptr<engine::Texture>> patterns;
    for (int i = 0; i < 5; ++i) {
        auto t = engine::Texture::Create(8, 8, "Pattern");
        // Each pattern is one flat red of i / 4, from 0 for the first to 1 for the fifth.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) t->SetPixel(x, y, {static_cast<float>(i) / 4, 0, 0, 1});
        patterns.push_back(t);
    }
    engine::SceneObject& pickerTemplate = UiTemplates::BuildTexturePickerTemplate(nullptr, patterns, 700);
    auto& log = engine::SceneObject::Create("Panel").AddComponent<PickLog>();

    CategoryPicker& picker = CategoryPicker::Create(pickerTemplate, canvas->transform(), log);
    EXPECT_NE(&picker.sceneObject(), &pickerTemplate);
    EXPECT_EQ(picker.transform().parent(), &canvas->transform());
    EXPECT_TRUE(picker.sceneObject().activeSelf());
    Steps(1);

    engine::Transform& items = *picker.transform().Find("Items");
    ASSERT_EQ(items.childCount(), 5);
    Click(gametest::ScreenCentre(items.GetChild(3)));
    Click(gametest::ScreenCentre(items.GetChild(0)));
    // The fourth item is tapped before the first, so the numbers must be the items' own positions
    // and not a count of taps.
    ASSERT_EQ(log.items, (std::vector<int>{3, 0}));
    EXPECT_EQ(log.pickers[0], &picker);  // the copy reports, not the template
    // The name is made from the index: every texture here was created with the same name,
    // "Pattern".
    EXPECT_EQ(log.names[0], "Texture 3");

    // These two are called directly, without the mouse, and check only that the picker passes them
    // on: a category by its id, an item's transform as that item's index.
    picker.PickCategory(2);
    picker.OnPointerOverItem(items.GetChild(4));
    EXPECT_EQ(log.categories, std::vector<int>{2});
    EXPECT_EQ(log.over, std::vector<int>{4});
}

}  // namespace
