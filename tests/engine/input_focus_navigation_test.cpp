// Moving through a window's controls with Tab, the arrows and a pad, and pressing the focused
// one: reading order, the nearest control in a direction, controls under a popup left out,
// a world canvas's controls where the camera shows them, presses acting as clicks, sliders
// stepping, text fields keeping their keys, and the game taking the keys while it plays.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

using Move = UiNavigationInput::Move;

// Every test starts with five working buttons in two rows and nothing focused. A test sends one
// move or press per frame through Navigate, then reads the outcome from ui->navigation() or from
// the clicked list.
class FocusNavigationTest : public enginetest::UiTest {
protected:
    // Three buttons in a row at the top, two below: a window's layout.
    FocusNavigationTest() {
        // Y grows upwards, so the first three places are the upper row. The lower two sit halfway
        // between the upper columns, which makes every vertical move a diagonal one and puts the
        // choice of the nearest control to the test.
        const Vector2 places[] = {{-400, 200}, {0, 200}, {400, 200}, {-200, -100}, {200, -100}};
        const char* names[] = {"One", "Two", "Three", "Four", "Five"};
        for (int i = 0; i < 5; ++i) {
            Button& button = DefaultControls::CreateButton(root(), names[i], {200, 80});
            button.GetComponent<RectTransform>()->SetAnchoredPosition(places[i]);
            // The index is captured by value because i changes with the loop. Each click appends
            // its button's index, so clicked records both which buttons were pressed and how
            // often.
            button.onClick.AddListener([this, i] { clicked.push_back(i); });
            buttons.push_back(&button);
        }
        // One frame without input runs the UI over the new buttons before a test sends its first
        // move.
        Frame({});
    }
    // Runs one whole frame that carries just this move or press. A press alone is Move::None with
    // submit set. The last flag marks input that may leave a text field, as a pad's does.
    void Navigate(Move move, bool submit = false, bool beyondTextFields = false) {
        UiInputFrame frame;
        frame.navigation = {move, submit, beyondTextFields};
        Frame(frame);
    }
    // Gives "none" when nothing has the focus, so tests can compare and print the result without a
    // null check.
    std::string Focused() { return ui->navigation().focused() ? ui->navigation().focused()->sceneObject().name : "none"; }

    std::vector<Button*> buttons;
    std::vector<int> clicked;
};

// Six moves over five buttons: the upper row left to right, then the lower row, and the sixth
// lands on the first button again.
TEST_F(FocusNavigationTest, TabGoesInReadingOrderAndWrapsAround) {
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        Navigate(Move::Next);
        seen.push_back(Focused());
    }
    const std::vector<std::string> order = {buttons[0]->sceneObject().name, buttons[1]->sceneObject().name,
                                            buttons[2]->sceneObject().name, buttons[3]->sceneObject().name,
                                            buttons[4]->sceneObject().name, buttons[0]->sceneObject().name};
    EXPECT_EQ(seen, order);
    // The focus is back on button 0 here, so one step backwards has to wrap round to button 4.
    Navigate(Move::Previous);
    EXPECT_EQ(Focused(), buttons[4]->sceneObject().name);
}

TEST_F(FocusNavigationTest, ArrowsGoToTheNearestControlThatWayAndStopAtTheEdge) {
    Navigate(Move::Next);  // the first: top left
    struct Case {
        Move move;
        int expected;
    };
    // Each case starts where the one before it ended, so their order matters. Down from button 2
    // at x 400 reaches button 4, 200 units aside, and not button 3, 600 aside. Up from button 3 at
    // x -200 has buttons 0 and 1 equally far, at -400 and 0, and the first of them is expected.
    for (auto [move, expected] : {Case{Move::Left, 0}, Case{Move::Right, 1}, Case{Move::Right, 2}, Case{Move::Up, 2},
                                  Case{Move::Down, 4}, Case{Move::Left, 3}, Case{Move::Up, 0}}) {
        Navigate(move);
        EXPECT_EQ(ui->navigation().focused(), buttons[static_cast<std::size_t>(expected)])
            << "move " << static_cast<int>(move) << " should reach button " << expected << ", got " << Focused();
    }
}

TEST_F(FocusNavigationTest, APressClicksTheFocusedControlOnlyAndAPointerPressClearsTheFocus) {
    // Submitting before any move checks that a press has no default target: the focus must be
    // placed first.
    Navigate(Move::None, true);
    EXPECT_TRUE(clicked.empty()) << "nothing focused: nothing pressed";
    Navigate(Move::Next);
    Navigate(Move::Right);
    Navigate(Move::None, true);
    EXPECT_EQ(clicked, std::vector<int>{1});
    // A press of the pointer out here, away from the buttons' places, must drop the focus that the
    // keys left on button 1.
    Press(At(900, -500));
    EXPECT_EQ(ui->navigation().focused(), nullptr);
}

TEST_F(FocusNavigationTest, ControlsUnderAPopupOrSwitchedOffAreOutOfReach) {
    // Button 1 drops out because it is not interactable, though nothing covers it.
    buttons[1]->SetInteractable(false);
    // A popup's blocker over the lower row.
    Image& blocker = DefaultControls::CreateImage(root(), "Blocker", Color(0, 0, 0, 0.5f));
    // With a height of 400 centred on y -200, the blocker spans -400 to 0. That covers the lower
    // buttons, which span -140 to -60, and leaves the upper row at 160 to 240 free.
    blocker.GetComponent<RectTransform>()->SetSizeDelta({1920, 400});
    blocker.GetComponent<RectTransform>()->SetAnchoredPosition({0, -200});
    Frame({});
    std::vector<Selectable*> reachable = ui->navigation().ReachableControls(events());
    EXPECT_EQ(reachable, (std::vector<Selectable*>{buttons[0], buttons[2]}));
    Navigate(Move::Next);
    // Both lower buttons are covered, so Down finds no target and the focus stays on button 0
    // instead of being lost.
    Navigate(Move::Down);
    EXPECT_EQ(ui->navigation().focused(), buttons[0]) << "nothing reachable below";
}

TEST_F(FocusNavigationTest, TogglesFlipSlidersStepAndTextFieldsKeepTheirArrows) {
    // The fixture's buttons are switched off so that the toggle, slider and text field, stacked at
    // y 300, 100 and -100, are the only controls to move between.
    for (Button* b : buttons) b->sceneObject().SetActive(false);
    Toggle& toggle = DefaultControls::CreateToggle(root(), "Music");
    toggle.GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});
    Slider& slider = DefaultControls::CreateSlider(root());
    slider.GetComponent<RectTransform>()->SetAnchoredPosition({0, 100});
    slider.SetValue(0.5f);
    InputField& field = DefaultControls::CreateInputField(root(), "Name");
    field.GetComponent<RectTransform>()->SetAnchoredPosition({0, -100});
    Frame({});

    Navigate(Move::Next);
    ASSERT_EQ(ui->navigation().focused(), &toggle);
    // Only the change is checked, so the test does not depend on the state a new toggle starts in.
    const bool was = toggle.isOn();
    Navigate(Move::None, true);
    EXPECT_NE(toggle.isOn(), was) << "a press flips the toggle";

    Navigate(Move::Down);
    ASSERT_EQ(ui->navigation().focused(), &slider);
    // While a slider has the focus, a sideways move changes its value by 0.1: 0.5 goes to 0.6, and
    // two moves left bring it to 0.4. Up and down still move the focus.
    Navigate(Move::Right);
    EXPECT_NEAR(slider.value(), 0.6f, 1e-4f);
    Navigate(Move::Left);
    Navigate(Move::Left);
    EXPECT_NEAR(slider.value(), 0.4f, 1e-4f);
    EXPECT_EQ(ui->navigation().focused(), &slider) << "left and right move the value, not the focus";

    Navigate(Move::Down);
    Navigate(Move::None, true);
    // There are two kinds of focus here: navigation().focused() is the control the keys have
    // reached, while field.isFocused() means that its text is being edited. The press turns the
    // first into the second.
    ASSERT_TRUE(field.isFocused()) << "a press starts editing";
    Navigate(Move::Up);
    EXPECT_EQ(ui->navigation().focused(), &field) << "the field keeps its arrow keys";
    Navigate(Move::Up, false, true);
    EXPECT_EQ(ui->navigation().focused(), &slider) << "a pad's move leaves the field";
}

TEST_F(FocusNavigationTest, WaitsWhileTheGameHasTheKeys) {
    ui->navigation().SetLeftToGame(true);
    // Both a move and a press are sent while the game has the keys, and neither may have an
    // effect.
    Navigate(Move::Next);
    Navigate(Move::None, true);
    EXPECT_EQ(ui->navigation().focused(), nullptr);
    EXPECT_TRUE(clicked.empty());
    ui->navigation().SetLeftToGame(false);
    Navigate(Move::Next);
    // Had the earlier move been stored instead of dropped, the focus would now be on button 1.
    EXPECT_EQ(ui->navigation().focused(), buttons[0]);
}

TEST_F(FocusNavigationTest, AWorldCanvasControlIsReachedWhereTheCameraShowsIt) {
    // A world canvas seen straight on, one pixel per unit, its origin at (960, 140) on the
    // screen: below the window's rows.
    Canvas& world = DefaultControls::CreateCanvas("World", Canvas::RenderMode::WorldSpace);
    Button& card = DefaultControls::CreateButton(world.transform(), "Card", {200, 80});
    // Turns a screen point into a ray along +z that starts in front of the canvas. It is the
    // inverse of the worldToScreen mapping set below: screen (960, 140) meets the canvas at (0,
    // 0).
    events().screenRay = [](Vector2 p, Vector3& origin, Vector3& direction) {
        origin = {p.x - 960, p.y - 140, -100};
        direction = {0, 0, 1};
        return true;
    };
    Frame({});
    // The ray alone gives the card no place on the screen, so just the five window buttons count.
    EXPECT_EQ(ui->navigation().ReachableControls(events()).size(), 5u) << "no camera to place it: out of reach";

    events().worldToScreen = [](Vector3 world, Vector2& screen) {
        screen = {world.x + 960, world.y + 140};
        return true;
    };
    // The 200 by 80 card is centred on the canvas origin, so on the screen it runs from 960 - 100
    // = 860 and from 140 - 40 = 100.
    const Rect r = FocusNavigation::ScreenRect(card);
    EXPECT_FLOAT_EQ(r.xMin(), 860);
    EXPECT_FLOAT_EQ(r.yMin(), 100);
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.height, 80);
    const std::vector<Selectable*> reachable = ui->navigation().ReachableControls(events());
    ASSERT_EQ(reachable.size(), 6u);
    EXPECT_EQ(reachable.back(), &card) << "last in reading order, below the window's rows";
    // The value 9 cannot be mistaken for one of the window buttons' indices, 0 to 4.
    card.onClick.AddListener([this] { clicked.push_back(9); });
    // Six moves through six controls end on the last one, the card.
    for (int i = 0; i < 6; ++i) Navigate(Move::Next);
    ASSERT_EQ(ui->navigation().focused(), &card);
    Navigate(Move::None, true);
    EXPECT_EQ(clicked, std::vector<int>{9});
}

TEST_F(FocusNavigationTest, TheFocusedControlWearsARingOnTop) {
    // Counted while nothing is focused, so that the ring shows up as exactly one more section.
    const std::size_t before = Draw().sections.size();
    Navigate(Move::Next);
    // The focus moves during Navigate's own frame. A further engine step runs before the draw data
    // is read.
    engine.Step();
    ASSERT_EQ(Draw().sections.size(), before + 1);
    const UiDrawSection& ring = Draw().sections.back();
    // The ring is four quads, and the first of them is the top edge, whose first corner is checked
    // below against the control's rectangle.
    EXPECT_EQ(ring.quadCount, 4u);
    const Rect r = FocusNavigation::ScreenRect(*buttons[0]);
    EXPECT_FLOAT_EQ(Draw().quads[ring.firstQuad].position[0].y, r.yMax()) << "the top edge sits on the control's top";
}

}  // namespace
