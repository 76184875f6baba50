/*
 * Drives toggles, sliders, dropdowns, grids and buttons with simulated pointer input and direct
 * calls, and checks their values, events and layout. Pointer positions are given from the centre
 * of the screen, while world corners are in screen pixels from the lower left. A Step before a
 * click lets the layout settle, so that the pointer meets the controls where they are drawn.
 * Listeners collect events in local vectors, which shows both that a change is reported and that a
 * silent or empty one is not.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_fixture.h"

using namespace engine;
using enginetest::ExpectNear;
using enginetest::UiTest;

namespace {
// A window behaviour whose button is wired to it through a Ref, as window templates are.
class CountingWindow : public Behaviour {
    ENGINE_COMPONENT(CountingWindow)
    int clicks = 0;
    void OnButton() { ++clicks; }
};
}  // namespace

TEST_F(UiTest, ToggleFlipsOnClickAndCanBeSetSilently) {
    Toggle& toggle = DefaultControls::CreateToggle(root(), "Music");
    toggle.transform().SetLocalPosition({0, 0, 0});
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    engine.Step();
    ASSERT_TRUE(toggle.isOn());
    EXPECT_TRUE(toggle.graphic->enabled());

    Click(At(-180, 0));  // on its box
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(toggle.graphic->enabled()) << "the check mark hides";
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.isOn());
    toggle.SetIsOn(true);  // no change, no event
    EXPECT_EQ(changes, std::vector<bool>{false});
    // The earlier silent change left no entry, so this is only the second event, after the one
    // from the click.
    toggle.SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    auto& group = root().sceneObject().AddComponent<ToggleGroup>();
    Toggle& a = DefaultControls::CreateToggle(root(), "a");
    Toggle& b = DefaultControls::CreateToggle(root(), "b");
    // Toggles start out on; b is switched off quietly before it joins, so the group begins with
    // just a on.
    b.SetIsOnWithoutNotify(false);
    a.SetGroup(&group);
    b.SetGroup(&group);
    std::vector<std::string> events;
    a.onValueChanged.AddListener([&](bool on) { events.push_back(on ? "a on" : "a off"); });
    b.onValueChanged.AddListener([&](bool on) { events.push_back(on ? "b on" : "b off"); });

    // The group switches a off before b reports, hence the order of the events.
    b.SetIsOn(true);
    EXPECT_FALSE(a.isOn());
    EXPECT_EQ(events, (std::vector<std::string>{"a off", "b on"}));
    b.SetIsOn(false);
    EXPECT_TRUE(b.isOn()) << "the last one on stays on";
    // With this set the group no longer refuses to let go of its last toggle.
    group.allowSwitchOff = true;
    b.SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(UiTest, SliderKeepsItsValueInRangeAndWhole) {
    Slider& slider = DefaultControls::CreateSlider(root(), {440, 40});
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    slider.SetMinValue(-5);
    slider.SetMaxValue(5);
    slider.SetWholeNumbers(true);
    struct Case { float set, expected; };
    // 2.4 and 2.6 round to the nearest whole number; 9 and -7 are clamped to the ends of the
    // range.
    for (auto [set, expected] : {Case{2.4f, 2}, Case{2.6f, 3}, Case{9, 5}, Case{-7, -5}}) {
        slider.SetValue(set);
        EXPECT_EQ(slider.value(), expected) << set;
    }
    EXPECT_EQ(changes, (std::vector<float>{2, 3, 5, -5}));
    slider.SetValueWithoutNotify(1);
    EXPECT_EQ(slider.value(), 1);
    EXPECT_EQ(changes.size(), 4u);
    // The value 1 lies 6 above the minimum of -5 in a range of 10, hence 0.6.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.6f);
    // The fill reaches the value and the handle stands there.
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax().x, 0.6f);
    EXPECT_FLOAT_EQ(slider.handleRect->anchorMin().x, 0.6f);
    slider.SetMinValue(2);
    EXPECT_EQ(slider.value(), 2) << "a narrower range pulls the value in";
}

TEST_F(UiTest, SliderFollowsThePointer) {
    // 440 wide with a 40-unit handle: the handle's centre slides over the middle 400 units.
    Slider& slider = DefaultControls::CreateSlider(root(), {440, 40});
    slider.SetMaxValue(100);
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    engine.Step();

    // The handle's centre runs from -200 to 200, so -100 is 100 of 400 units along: 25 in a range
    // of 100.
    Press(At(-100, 0));  // a quarter of the way along: jumps there
    EXPECT_NEAR(slider.value(), 25, 1e-3f);
    MoveTo(At(100, 0));
    EXPECT_NEAR(slider.value(), 75, 1e-3f) << "moves from the first pixel, without a drag threshold";
    MoveTo(At(400, 0));
    EXPECT_NEAR(slider.value(), 100, 1e-3f) << "clamped at the end";
    Release(At(400, 0));
    // One event each for the press and the two moves; releasing at the same place adds none.
    EXPECT_EQ(changes.size(), 3u);

    // Grabbing the handle off its centre does not make it jump.
    slider.SetValue(50);
    // Brings the handle to its new place before the press, which has to hit it.
    engine.Step();
    // The handle is centred at 0 and reaches 20 to each side, so this press grabs it 10 units off
    // its centre. That offset is kept: with the pointer at 50 the centre is at 40, which is 240 of
    // 400 units, or 60.
    Press(At(10, 0));
    EXPECT_NEAR(slider.value(), 50, 1e-3f);
    MoveTo(At(50, 0));
    EXPECT_NEAR(slider.value(), 60, 1e-3f);
    Release(At(50, 0));

    slider.SetInteractable(false);
    // On an active slider this press would pull the value down to 0.
    Press(At(-200, 0));
    EXPECT_NEAR(slider.value(), 60, 1e-3f);
}

TEST_F(UiTest, DropdownOpensAListAndChoosesAnOption) {
    Dropdown& dropdown = DefaultControls::CreateDropdown(root(), {"Newest", "Rating", "Downloads"}, {400, 70});
    dropdown.transform().SetLocalPosition({0, 200, 0});
    std::vector<int> changes;
    dropdown.onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    engine.Step();
    EXPECT_EQ(dropdown.captionText->text, "Newest");

    Click(At(0, 200));
    ASSERT_TRUE(dropdown.isExpanded());
    // Valid only while the list is open, since closing destroys it.
    SceneObject* list = dropdown.list();
    ASSERT_EQ(list->transform().childCount(), 3);
    EXPECT_EQ(&list->transform().parent()->sceneObject(), &root().sceneObject());
    EXPECT_EQ(list->transform().GetSiblingIndex(), root().childCount() - 1) << "drawn over everything";
    // Items stack downwards from the control's lower edge, one control height each.
    auto item1 = list->transform().GetChild(1).sceneObject().GetComponent<RectTransform>()->GetWorldCorners();
    // The control's centre is at 200 and its lower edge 35 below. After a gap of 4 and one item of
    // 70, the second item's upper edge is at 91.
    EXPECT_NEAR(item1[1].y, At(0, 200 - 35 - 4 - 70).y, 1e-3f);
    EXPECT_EQ(list->transform().GetChild(2).Find("Label")->sceneObject().GetComponent<Text>()->text, "Downloads");

    // Corners are measured from the bottom of the screen and At from its centre, so half the
    // height of 1080 is taken off.
    Click(At(0, (item1[0].y + item1[1].y) * 0.5f - 540));
    EXPECT_FALSE(dropdown.isExpanded());
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(dropdown.captionText->text, "Rating");
    EXPECT_EQ(changes, std::vector<int>{1});
    // The list and its blocker leave the hierarchy only once a frame has run.
    engine.Step();
    EXPECT_EQ(root().childCount(), 1) << "the list and its blocker are gone";

    // A click beside the open list only closes it.
    Click(At(0, 200));
    ASSERT_TRUE(dropdown.isExpanded());
    Click(At(700, -400));
    EXPECT_FALSE(dropdown.isExpanded());
    EXPECT_EQ(dropdown.value(), 1);

    dropdown.SetValueWithoutNotify(2);
    EXPECT_EQ(dropdown.captionText->text, "Downloads");
    // The clamped value equals the current one, so no event follows.
    dropdown.SetValue(7);
    EXPECT_EQ(dropdown.value(), 2) << "clamped to the options";
    EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(UiTest, DropdownNearTheBottomOpensUpwards) {
    Dropdown& dropdown = DefaultControls::CreateDropdown(root(), {"a", "b", "c", "d"}, {400, 70});
    // The control's lower edge is at -515 and the screen ends at -540. Four items of 70 can't fit
    // into the 25 units between.
    dropdown.transform().SetLocalPosition({0, -480, 0});
    engine.Step();
    Click(At(0, -480));
    ASSERT_TRUE(dropdown.isExpanded());
    auto corners = dropdown.list()->GetComponent<RectTransform>()->GetWorldCorners();
    // The list's lower edge meets the control's upper edge.
    EXPECT_NEAR(corners[0].y, At(0, -480 + 35).y, 1e-3f);
    EXPECT_GE(corners[0].y, 0);
}

TEST_F(UiTest, GridPlacesCellsRowByRow) {
    auto& board = DefaultControls::CreateRect(root(), "board", {400, 300});
    auto& grid = board.sceneObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    // The 5 insets the cells from the left and the 8 from the top, as the expected corners show.
    grid.padding = {5, 0, 8, 0};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 8; ++i) cells.push_back(&DefaultControls::CreateRect(board.transform(), "cell"));
    cells[7]->sceneObject().SetActive(false);  // hidden cells take no place
    engine.Step();

    // The board's upper-left corner is at (760, 690) on the screen.
    struct Case { int cell; Vector2 upperLeft; };
    // A column step is 100 + 10 and a row step 50 + 20. Cell 2 starts at 760 + 5 + 2 * 110 = 985,
    // and cell 6 opens the third row at 690 - 8 - 2 * 70 = 542.
    for (auto [cell, upperLeft] : {Case{0, {765, 682}}, Case{2, {985, 682}}, Case{3, {765, 612}}, Case{6, {765, 542}}}) {
        auto corners = cells[static_cast<std::size_t>(cell)]->GetWorldCorners();
        ExpectNear(corners[1], upperLeft);
        ExpectNear(cells[static_cast<std::size_t>(cell)]->size(), {100, 50});
    }

    // Centred, from the lower-right corner.
    grid.childAlignment = TextAnchor::MiddleCenter;
    // Cells now fill from right to left and from the bottom row upwards.
    grid.startCorner = GridLayoutGroup::Corner::LowerRight;
    grid.padding = {};
    // Applies the new settings at once, without a frame.
    grid.SetLayout();
    // 3 × 3 cells need 320 × 190: 40 and 55 to spare on each side.
    ExpectNear(cells[0]->GetWorldCorners()[3], {760 + 400 - 40, 390 + 55});
    // Cell 6 is alone in the top row and takes the rightmost column, two column steps of 110 from
    // the left edge of the block.
    ExpectNear(cells[6]->GetWorldCorners()[1], {760 + 40 + 220, 690 - 55});
}

TEST_F(UiTest, CopiedControlsCallTheCopiesOfTheirWindows) {
    // A window template: its button calls the window through a Ref that follows the copy.
    auto& window = DefaultControls::CreateRect(root(), "window", {600, 400});
    auto& original = window.sceneObject().AddComponent<CountingWindow>();
    Button& button = DefaultControls::CreateButton(window.transform(), "ok");
    button.onClick.AddListener(Ref<CountingWindow>(&original), &CountingWindow::OnButton);
    // Keeps the template from taking clicks; only the copy is switched on.
    window.sceneObject().SetActive(false);

    // Copying redirects the listener's Ref from the original window to the component in the copy.
    SceneObject& copy = Instantiate(window.sceneObject(), &root(), false);
    copy.SetActive(true);
    engine.Step();
    Click(At(0, 0));
    EXPECT_EQ(copy.GetComponent<CountingWindow>()->clicks, 1);
    EXPECT_EQ(original.clicks, 0);

    // A listener whose target is gone is skipped.
    DestroyImmediate(*copy.GetComponent<CountingWindow>());
    Click(At(0, 0));
    EXPECT_EQ(original.clicks, 0);
}
