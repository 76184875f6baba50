// Steering the player's creature in the real scene: by touch (towards the finger) and by the
// on-screen joystick (along its knob, with its dead zone and range), one finger at a time, and
// the camera that follows.

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/app/preference.h"
#include "game/stage/cell/camera_controller.h"
#include "game/stage/cell/control.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/state_bar.h"
#include "game/stage/cell/ui.h"
#include "game/stage/cell/virtual_joystick.h"
#include "game/ui/templates/icon_image.h"
#include "tests/game/stage_cell_frame_fixture.h"
#include "tests/game/stage_cell_heading.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using frametest::StageFrameTest;
using Stage::Cell::VirtualJoystick;

// The screen is the headless 1920 x 1080, so canvas units are pixels here.
constexpr Vector2 centre{960, 540};

using frametest::AngleBetween;
using frametest::Heading;

TEST(VirtualJoystickKnob, StaysCentredInTheDeadZoneAndStopsAtItsRange) {
    struct Case {
        Vector2 offset, knob;
    };
    // A length of 30 still counts as the dead zone, while 30.5 passes through whole, without the
    // dead zone taken off. Beyond 80 the offset is shortened along its own direction: (120, 160)
    // is 200 long, so it is scaled by 80 / 200 to (48, 64).
    for (auto [offset, knob] : {Case{{20, 0}, {0, 0}}, Case{{0, -30}, {0, 0}}, Case{{30.5f, 0}, {30.5f, 0}},
                                Case{{-50, 0}, {-50, 0}}, Case{{0, 200}, {0, 80}}, Case{{120, 160}, {48, 64}}}) {
        const Vector2 at = VirtualJoystick::MoveKnob(offset);
        EXPECT_NEAR(at.x, knob.x, 1e-4f) << offset.x << ", " << offset.y;
        EXPECT_NEAR(at.y, knob.y, 1e-4f) << offset.x << ", " << offset.y;
    }
}

// Sets no control preference, so these tests run in the default mode. The first of them checks
// that this mode has no joystick.
class TouchSteering : public StageFrameTest {
protected:
    void SetUp() override { StartStage(); }
};

TEST_F(TouchSteering, TheCreatureSwimsTowardsTheFingerAndStopsWhenItLifts) {
    // The argument true includes inactive objects. A joystick stays hidden until a finger lands,
    // so a plain search could miss one.
    for (auto* joystick : Stage().ui->gameWindow->GetComponentsInChildren<VirtualJoystick>(true))
        ADD_FAILURE() << "touch mode has no joystick: " << joystick->sceneObject().name;
    engine::InputScript s;
    // The finger lands 600 pixels right of the centre and stays down through the empty frames, so
    // the creature has time to turn and swim.
    s.Frame().TouchDown(0, centre + Vector2{600, 0});
    s.Frames(90);
    Run(std::move(s));
    EXPECT_TRUE(Player().moving);
    // Headings are in degrees with 0 along +z and 90 along +x, so a finger to the right means 90.
    EXPECT_LT(AngleBetween(Heading(Player()), 90), 10) << "turned towards +x";
    EXPECT_GT(Player().transform().position().x, 1) << "swam towards the finger";

    // A touch lasts from one script to the next, so this script has only to lift the finger that
    // the first one put down.
    engine::InputScript up;
    up.Frame().TouchUp(0, centre + Vector2{600, 0});
    up.Frames(2);
    Run(std::move(up));
    EXPECT_FALSE(Player().moving);
    EXPECT_FALSE(Stage().control->activeTouch);

    // The camera rides above the creature.
    const Vector3 camera = engine::Camera::main()->transform().position();
    const Vector3 at = Player().transform().position();
    EXPECT_NEAR(camera.x, at.x, 0.2f);
    EXPECT_NEAR(camera.z, at.z, 0.2f);
    // The height is fixed and compared exactly, while the position over the creature is allowed to
    // be 0.2 off.
    EXPECT_FLOAT_EQ(camera.y, Stage::Cell::CameraController::height);
}

TEST_F(TouchSteering, ASecondFingerWhileTheFirstSteersChangesNothing) {
    engine::InputScript s;
    s.Frame().TouchDown(0, centre + Vector2{600, 0});
    // The second finger lands on the opposite side. Had it taken over, the creature would have
    // turned towards -x and both checks below would fail.
    s.Frames(10).TouchDown(1, centre - Vector2{600, 0});
    s.Frames(60);
    Run(std::move(s));
    EXPECT_LT(AngleBetween(Heading(Player()), 90), 10) << "still steered by the first finger";
    EXPECT_GT(Player().transform().position().x, 1);

    // The second finger lifting does not stop the creature either.
    engine::InputScript up;
    up.Frame().TouchUp(1, centre - Vector2{600, 0});
    up.Frames(2);
    Run(std::move(up));
    EXPECT_TRUE(Player().moving);
}

TEST_F(TouchSteering, APressThatBeginsOnAControlSteersNothing) {
    engine::InputScript s;
    // A mouse press is used as a touch here: it sets activeTouch just as a finger would.
    s.Frame().MouseMove(ScreenCentre(*Stage().ui->healthBar->rectTransform_)).MouseDown();
    s.Frames(20);
    Run(std::move(s));
    ASSERT_EQ(Stage().gameState, Stage::Cell::Controller::GameState::Playing);
    EXPECT_TRUE(Stage().control->activeTouch) << "the bars catch no pointers: the press steers";

    // The first press has to end before the pause control is clicked. Otherwise the creature would
    // still be moving from it, and the checks below would say nothing about the click.
    engine::InputScript release;
    release.Frame().MouseUp();
    release.Frame();
    Run(std::move(release));
    Press(UiTemplates::IconKind::Pause);
    EXPECT_FALSE(Player().moving) << "the press on the pause control did not start the creature";
    EXPECT_FALSE(Stage().control->activeTouch);
    EXPECT_EQ(Stage().gameState, Stage::Cell::Controller::GameState::Suspended);
}

class JoystickSteering : public StageFrameTest {
protected:
    void SetUp() override {
        // The preference has to be set before the stage starts, because the joystick is expected
        // under the game window as soon as StartStage() returns.
        Preference::Cell::SetControl(1);
        StartStage();
        // The argument true is needed because the joystick starts out inactive.
        joystick = Stage().ui->gameWindow->GetComponentInChildren<VirtualJoystick>(true);
        ASSERT_TRUE(joystick) << "joystick mode makes a joystick under the game panel";
    }
    Vector2 Knob() const { return joystick->knob->anchoredPosition(); }

    VirtualJoystick* joystick = nullptr;
};

TEST_F(JoystickSteering, AppearsUnderTheFingerAndKeepsItsKnobInTheDeadZone) {
    EXPECT_FALSE(joystick->sceneObject().activeSelf()) << "hidden until a finger lands";
    const Vector2 start{1200, 700};
    engine::InputScript s;
    s.Frame().TouchDown(0, start);
    // A move of 20 is within the dead zone of 30, so the joystick is active but its knob stays at
    // the centre.
    s.Frame().TouchMove(0, start + Vector2{20, 0});
    s.Frames(2);
    Run(std::move(s));
    EXPECT_TRUE(joystick->active);
    const Vector2 placed = joystick->GetComponent<engine::RectTransform>()->anchoredPosition();
    // The anchored position is measured from the centre of the screen: (1200, 700) less (960, 540)
    // gives (240, 160).
    EXPECT_FLOAT_EQ(placed.x, 240);
    EXPECT_FLOAT_EQ(placed.y, 160);
    EXPECT_EQ(Knob(), Vector2::zero);

    engine::InputScript far;
    // The offset counts from where the finger landed, not from its last place. It is 200 straight
    // up, so the knob stops at its range with no sideways part left from the earlier move.
    far.Frame().TouchMove(0, start + Vector2{0, 200});
    far.Frames(2);
    Run(std::move(far));
    EXPECT_FLOAT_EQ(Knob().x, 0);
    EXPECT_FLOAT_EQ(Knob().y, VirtualJoystick::knobRange);

    engine::InputScript up;
    up.Frame().TouchUp(0, start + Vector2{0, 200});
    up.Frames(2);
    Run(std::move(up));
    EXPECT_FALSE(joystick->sceneObject().activeSelf());
    EXPECT_FALSE(Player().moving);
}

TEST_F(JoystickSteering, RightOnTheScreenIsWorldXAndUpIsWorldZ) {
    engine::InputScript s;
    s.Frame().TouchDown(0, centre);
    // An offset of 200 is well past the knob's range, so the creature is steered by a fully pushed
    // joystick.
    s.Frame().TouchMove(0, centre + Vector2{200, 0});
    s.Frames(60);
    Run(std::move(s));
    EXPECT_LT(AngleBetween(Heading(Player()), 90), 10) << "towards +x";
    const float x = Player().transform().position().x;
    EXPECT_GT(x, 1);

    engine::InputScript upwards;
    // The finger is still down from the first script and slides from the right of its landing
    // point to above it, which turns the creature without a new press.
    upwards.Frame().TouchMove(0, centre + Vector2{0, 200});
    upwards.Frames(60);
    Run(std::move(upwards));
    EXPECT_LT(AngleBetween(Heading(Player()), 0), 10) << "towards +z";
    EXPECT_GT(Player().transform().position().z, 1);

    // A second finger does not move the joystick.
    const Vector2 placed = joystick->GetComponent<engine::RectTransform>()->anchoredPosition();
    engine::InputScript second;
    // If the joystick followed this finger it would move to (-760, -340) from the centre.
    second.Frame().TouchDown(1, {200, 200});
    second.Frames(2);
    Run(std::move(second));
    EXPECT_EQ(joystick->GetComponent<engine::RectTransform>()->anchoredPosition(), placed);
}

}  // namespace
