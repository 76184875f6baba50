// The mouse controller: which listener calls a press produces, depending on where it began.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/input/i_mouse_controller.h"
#include "game/input/mouse_controller.h"
#include "game_ui_fixture.h"

using engine::InputScript;
using engine::MouseButton;
using engine::Vector2;

namespace {

class MouseRecorder : public IMouseController {
public:
    void OnLeftButtonDown(Pointer&) override { calls.push_back("down"); }
    void OnLeftButton(Pointer&) override { calls.push_back("held"); }
    void OnLeftButtonUp(Pointer&) override { calls.push_back("up"); }
    void OnRightButtonDown(Pointer&) override { calls.push_back("right down"); }
    void OnRightButton(Pointer&) override { calls.push_back("right held"); }
    void OnRightButtonUp(Pointer&) override { calls.push_back("right up"); }
    // Movement is counted apart from the calls, because it comes in nearly every frame and would
    // hide the order of the button calls.
    void OnMove(Pointer&) override { ++moves; }
    std::vector<std::string> calls;
    int moves = 0;
};

class MouseControllerTest : public gametest::GameUiTest {
protected:
    MouseControllerTest() {
        // A panel over the left half of the screen.
        auto& panel = engine::DefaultControls::CreateImage(canvas->transform(), "Panel", engine::Color::white, {960, 1080});
        // Anchors from 0 to 0.5 with no extra size make the panel fill the left half: on a screen
        // 1920 wide it ends at x = 960, between the two test points at 300 and 1500.
        panel.rectTransform().SetAnchors({0, 0}, {0.5f, 1});
        panel.rectTransform().SetSizeDelta({0, 0});
        controller = std::make_unique<MouseController>(&recorder);
    }
    void Play(InputScript script) {
        // The controller is updated once per scripted frame, as polling in a running game would
        // do.
        Run(std::move(script), [this] { controller->Update(); });
    }

    static constexpr Vector2 overPanel{300, 500}, offPanel{1500, 500};
    // The controller holds a plain pointer to the recorder, so the recorder is declared first and
    // destroyed last.
    MouseRecorder recorder;
    std::unique_ptr<MouseController> controller;
};

using Calls = std::vector<std::string>;

TEST_F(MouseControllerTest, PressOffTheUiGoesDownHeldUp) {
    InputScript s;
    s.Frame().MouseMove(offPanel).MouseDown();
    s.Frame().MouseMove(offPanel + Vector2{40, 0});
    s.Frame().MouseUp();
    Play(std::move(s));
    // One call per frame: the press frame gives no "held", and neither does the release frame.
    EXPECT_EQ(recorder.calls, (Calls{"down", "held", "up"}));
    // Movement is reported in all three frames, even the last one, where the mouse stands still.
    EXPECT_EQ(recorder.moves, 3);
    // The start stays where the press began, while the position follows the mouse 40 pixels
    // further.
    EXPECT_FLOAT_EQ(controller->MainPointer()->Start().Raw().x, offPanel.x);
    EXPECT_FLOAT_EQ(controller->MainPointer()->Position().Raw().x, offPanel.x + 40);
}

// The place where a press begins decides for the whole press, so dragging off the panel does not
// bring it to life. The release makes the pointer active again, ready for the next press.
TEST_F(MouseControllerTest, PressOverTheUiDeliversNothingAndItsReleaseActivatesThePointer) {
    InputScript s;
    s.Frame().MouseMove(overPanel).MouseDown();
    s.Frame().MouseMove(offPanel);  // dragged off the panel, still nothing
    s.Frame().MouseUp();
    Play(std::move(s));
    EXPECT_EQ(recorder.calls, Calls{});
    EXPECT_TRUE(controller->MainPointer()->Active);

    // The next press off the panel is a normal one.
    InputScript next;
    next.Frame().MouseMove(offPanel).MouseDown();
    next.Frame().MouseUp();
    Play(std::move(next));
    EXPECT_EQ(recorder.calls, (Calls{"down", "up"}));
}

TEST_F(MouseControllerTest, ActivatedPressDeliversFromTheNextFrame) {
    InputScript s;
    s.Frame().MouseMove(overPanel).MouseDown();
    s.Frame();
    Play(std::move(s));
    // Merely requests the activation; the next Update carries it out.
    controller->ActivePointer({0, 0});
    EXPECT_FALSE(controller->MainPointer()->Active);  // only at the next poll

    InputScript rest;
    rest.Frame();  // the poll activates the press after its held branch
    rest.Frame();
    rest.Frame().MouseUp();
    Play(std::move(rest));
    // Of the three frames, the first activates the press too late for its own "held", the second
    // delivers "held" and the third "up". The listener gets no "down" for such a press, so it must
    // not rely on one.
    EXPECT_EQ(recorder.calls, (Calls{"held", "up"}));
}

TEST_F(MouseControllerTest, RightButtonAndMovementIgnoreThePressButNotTheUi) {
    InputScript s;
    s.Frame().MouseMove(overPanel).MouseDown(MouseButton::Right);
    s.Frame();
    s.Frame().MouseUp(MouseButton::Right);
    Play(std::move(s));
    // Right button calls arrive although the mouse is over the panel, unlike those of the left
    // button.
    EXPECT_EQ(recorder.calls, (Calls{"right down", "right held", "right up"}));
    EXPECT_EQ(recorder.moves, 0);  // the mouse stayed over the panel
}

TEST_F(MouseControllerTest, WithoutListenerOnlyTheMouseIsTracked) {
    MouseController alone(nullptr);
    InputScript s;
    s.Frame().MouseMove({100, 100}).MouseDown();
    s.Frame().MouseMove({130, 90});
    Run(std::move(s), [&] { alone.Update(); });
    // The cast relies on this controller's main pointer being a MousePointer, which carries the
    // raw position and delta.
    auto& pointer = static_cast<MousePointer&>(*alone.MainPointer());
    EXPECT_FLOAT_EQ(pointer.position.x, 130);
    // The delta is the change since the frame before: 130 - 100 = 30 across and 90 - 100 = -10 in
    // height.
    EXPECT_FLOAT_EQ(pointer.RawDelta().x, 30);
    EXPECT_FLOAT_EQ(pointer.RawDelta().y, -10);
}

}  // namespace
