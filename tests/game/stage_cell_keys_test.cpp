// The cell stage from the keyboard and a gamepad: the steering keys and the stick give the
// joystick's knob (full deflection for keys, the joystick's dead zone and range for the stick),
// keys 1 to 5 start the abilities, Escape, P and Start pause and go back, and losing the window's
// focus pauses.

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input_module.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "game/app/save_slot.h"
#include "game/creature/creature_helper.h"
#include "game/creature/upgrade_object_data.h"
#include "game/scenes/direct_start.h"
#include "game/stage/cell/abilities/ability.h"
#include "game/stage/cell/control.h"
#include "game/stage/cell/control_action.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/ui.h"
#include "game/stage/cell/virtual_joystick.h"
#include "tests/game/stage_cell_frame_fixture.h"
#include "tests/game/stage_cell_heading.h"
#include "tests/support/virtual_pad.h"

namespace {

using engine::KeyCode;
using engine::Vector2;
using frametest::StageFrameTest;
using GameState = Stage::Cell::Controller::GameState;
using Stage::Cell::Control;
using Stage::Cell::VirtualJoystick;

using frametest::AngleBetween;
using frametest::Heading;

// Plays scripted keys, a virtual pad and a loss of focus into the input module, and checks what
// the stage makes of them: the knob, the player's heading and movement, its abilities and the game
// state. Hold leaves its keys down when its script ends, so a test that goes on to steer another
// way has to call Release first. Tap presses a key and runs one more frame before the caller
// looks. Apart from the two tests of the knob's arithmetic, the tests start the stage before they
// send any input.
class StageKeys : public StageFrameTest {
protected:
    void Hold(std::initializer_list<KeyCode> keys, int frames) {
        engine::InputScript s;
        // Opens the frame that the key events below belong to, so all the keys go down together.
        s.Frame();
        for (KeyCode key : keys) s.KeyDown(key);
        s.Frames(frames);
        Run(std::move(s));
    }
    void Release(std::initializer_list<KeyCode> keys) {
        engine::InputScript s;
        s.Frame();
        for (KeyCode key : keys) s.KeyUp(key);
        // Gives the stage two more frames to take in the release before the caller checks that the
        // player has stopped.
        s.Frames(2);
        Run(std::move(s));
    }
    void Tap(KeyCode key) {
        engine::InputScript s;
        s.Frame().KeyPress(key);
        s.Frame();
        Run(std::move(s));
    }
};

TEST_F(StageKeys, SteeringKeysGiveTheKnobAtFullDeflection) {
    // On a diagonal both parts are r / sqrt(2), so the knob's length is still r: two keys push no
    // harder than one.
    const float r = VirtualJoystick::knobRange, d = r / std::sqrt(2.0f);
    struct Case {
        std::vector<KeyCode> keys;
        Vector2 knob;
    };
    const Case cases[] = {
        {{KeyCode::W}, {0, r}},
        {{KeyCode::DownArrow}, {0, -r}},
        {{KeyCode::A}, {-r, 0}},
        {{KeyCode::RightArrow}, {r, 0}},
        {{KeyCode::W, KeyCode::D}, {d, d}},
        {{KeyCode::W, KeyCode::UpArrow}, {0, r}},          // one push, not two
        {{KeyCode::W, KeyCode::S}, {0, 0}},                // cancel out
        {{KeyCode::LeftArrow, KeyCode::S, KeyCode::D}, {0, -r}},
        {{}, {0, 0}},
    };
    for (const Case& c : cases) {
        engine::InputScript s;
        s.Frame();
        for (KeyCode key : c.keys) s.KeyDown(key);
        s.Frame();
        // The keys go up in the script's second frame, so the next case starts with none held.
        for (KeyCode key : c.keys) s.KeyUp(key);
        // Play queues the script and the test steps by hand, because the knob has to be read
        // between the two frames: after the first step the keys are down, and the step at the end
        // of the loop releases them.
        modules.input->Play(std::move(s));
        Steps(1);
        const Vector2 knob = Control::KeysKnob();
        EXPECT_NEAR(knob.x, c.knob.x, 1e-3f) << c.keys.size() << " keys";
        EXPECT_NEAR(knob.y, c.knob.y, 1e-3f) << c.keys.size() << " keys";
        Steps(1);
    }
}

TEST(StageStick, TheStickHasTheJoysticksDeadZoneAndRange) {
    // The joystick measures its dead zone in knob units and the stick runs from 0 to 1, so the
    // limit is turned into a share of the full range.
    const float dead = VirtualJoystick::deadZone / VirtualJoystick::knobRange;
    struct Case {
        Vector2 stick, knob;
    };
    // Outside the dead zone the knob is the stick times 80, not stretched from the zone's edge:
    // 0.5 gives 40. A stick at (1, 1) is 1.414 long and is cut back to the rim, so each part
    // becomes 80 / 1.414 = 56.569.
    for (auto [stick, knob] : {Case{{dead * 0.99f, 0}, {0, 0}}, Case{{0, -0.2f}, {0, 0}}, Case{{0.5f, 0}, {40, 0}},
                               Case{{0, 1}, {0, 80}}, Case{{-1, 0}, {-80, 0}}, Case{{1, 1}, {56.569f, 56.569f}}}) {
        const Vector2 at = Control::StickKnob(stick);
        EXPECT_NEAR(at.x, knob.x, 1e-2f) << stick.x << ", " << stick.y;
        EXPECT_NEAR(at.y, knob.y, 1e-2f) << stick.x << ", " << stick.y;
    }
}

TEST_F(StageKeys, HoldingAKeySwimsThatWayAndLettingGoStops) {
    StartStage();
    Hold({KeyCode::D}, 60);
    EXPECT_TRUE(Player().moving);
    EXPECT_LT(AngleBetween(Heading(Player()), 90), 10) << "D swims towards +x";
    EXPECT_GT(Player().transform().position().x, 1);
    Release({KeyCode::D});
    EXPECT_FALSE(Player().moving);

    // Taken after the first swim has stopped, so that only the movement made with Up is measured.
    const float z = Player().transform().position().z;
    Hold({KeyCode::UpArrow}, 60);
    // Up is heading 0, where the angle wraps round: a heading of 358 degrees has to count as 2
    // off, not 358.
    EXPECT_LT(AngleBetween(Heading(Player()), 0), 10) << "Up swims towards +z";
    EXPECT_GT(Player().transform().position().z, z + 1);
    Release({KeyCode::UpArrow});
    EXPECT_FALSE(Player().moving);
}

TEST_F(StageKeys, AKeyTurnsAtTheSameRateAsTheJoystickAtItsRim) {
    // Each turn starts with the course 90 degrees off the heading and steers for four frames
    // (two physics steps, whatever the frames' phase): first with D, then with the knob at the
    // joystick's rim.
    StartStage();
    const float start = Heading(Player());
    engine::InputScript keys;
    keys.Frame().KeyDown(KeyCode::D);  // steers from this frame's update: four frames of steps follow
    keys.Frames(4);
    Run(std::move(keys));
    const float keyTurn = engine::Mathf::DeltaAngle(start, Heading(Player()));
    Release({KeyCode::D});
    // The first turn has to be over here, or the key's steering would add to the turn measured
    // next.
    ASSERT_FALSE(Player().moving);

    // Measured afresh, because D has already turned the creature and the second course must again
    // lie 90 degrees off.
    const float from = Heading(Player());
    const float course = (from + 90) * engine::Deg2Rad;
    // Heading 0 is +z and 90 is +x, so the sine gives the knob's x and the cosine its y. From
    // heading 20 the course is 110 degrees and the knob about (0.94, -0.34) times the range.
    const Vector2 knob = Vector2(std::sin(course), std::cos(course)) * VirtualJoystick::knobRange;
    // No press on the joystick begins this move, so the test begins it by hand and then feeds the
    // knob before each of the four steps.
    Player().TryBeginMove();
    for (int i = 0; i < 4; ++i) {
        Stage().control->controlAction->OnJoystickUpdate(knob);
        Steps(1);
    }
    const float joystickTurn = engine::Mathf::DeltaAngle(from, Heading(Player()));
    // Without this line two turns of zero would pass the comparison below.
    EXPECT_GT(keyTurn, 1) << "D turns towards +x";
    EXPECT_NEAR(keyTurn, joystickTurn, 0.5f) << "the same turning rate as the joystick at full deflection";
}

TEST_F(StageKeys, ThePadsStickSteersOutsideTheDeadZoneAndStartPauses) {
    modules.input->StartGamepads(true);
    testsupport::VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    StartStage();
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 8000);  // a quarter: inside the dead zone
    Steps(30);
    EXPECT_FALSE(Player().moving) << "the dead zone stops the creature";
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Steps(60);
    EXPECT_TRUE(Player().moving);
    EXPECT_LT(AngleBetween(Heading(Player()), 90), 10) << "right on the stick swims towards +x";
    EXPECT_GT(Player().transform().position().x, 1);
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Steps(2);
    EXPECT_FALSE(Player().moving) << "the stick let go stops the creature";

    pad.SetButton(SDL_CONTROLLER_BUTTON_START, true);
    Steps(2);
    pad.SetButton(SDL_CONTROLLER_BUTTON_START, false);
    Steps(2);
    // Looked at after the button is up again, so a release that resumed the game would fail here.
    EXPECT_EQ(Stage().gameState, GameState::Suspended);
}

TEST_F(StageKeys, NumberKeysStartTheAbilitiesBehindTheButtons) {
    SaveSlot slot = CreatureHelper::LoadBuildInSlot(DirectStart::defaultCreature);
    ASSERT_TRUE(slot.stages.cell.AddUpgradeObject("Pump", UpgradeObjectData({0, 0, 0.4f}, 0, 0)));
    // Added second, so it is ability 1 and answers to key 2.
    ASSERT_TRUE(slot.stages.cell.AddUpgradeObject("Ink", UpgradeObjectData({0, 0, 0.1f}, 0, 0)));
    StartStage(std::move(slot));
    ASSERT_EQ(Player().abilities.size(), 2u);
    Tap(KeyCode::Alpha2);
    EXPECT_FALSE(Player().abilities[0]->IsInUse());
    EXPECT_TRUE(Player().abilities[1]->IsInUse()) << "2 starts the second ability";
    Tap(KeyCode::Alpha5);  // no fifth ability: nothing happens
    Tap(KeyCode::Alpha1);
    EXPECT_TRUE(Player().abilities[0]->IsInUse());
}

TEST_F(StageKeys, EscapeAndPPauseAndGoBack) {
    StartStage();
    // The second tap of a key brings the game back to Playing, which is the state the next key
    // starts from.
    for (KeyCode key : {KeyCode::Escape, KeyCode::P}) {
        Tap(key);
        EXPECT_EQ(Stage().gameState, GameState::Suspended) << static_cast<int>(key);
        EXPECT_EQ(engine::Time::timeScale, 0);
        EXPECT_EQ(TopWindow(), Stage().ui->menuWindow->name) << "the pause menu opened";
        // The time scale is 0 here, so the key that resumes must be handled without game time
        // passing.
        Tap(key);
        EXPECT_EQ(Stage().gameState, GameState::Playing) << static_cast<int>(key);
        EXPECT_EQ(engine::Time::timeScale, 1);
    }
}

TEST_F(StageKeys, ThePauseMenuIsPlayedWithTabAndReturnAndPlayingTakesTheArrowsBack) {
    StartStage();
    Tap(KeyCode::Tab);
    EXPECT_EQ(modules.ui->navigation().focused(), nullptr) << "while playing, the keys belong to the stage";
    Tap(KeyCode::P);
    ASSERT_EQ(Stage().gameState, GameState::Suspended);
    Tap(KeyCode::Tab);
    // Ends the test if nothing has the focus, because the next line dereferences it.
    ASSERT_TRUE(modules.ui->navigation().focused());
    const engine::SceneObject& focused = modules.ui->navigation().focused()->sceneObject();
    const auto* label = focused.GetComponentInChildren<engine::Text>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "Continue") << "the pause menu's first control";
    Tap(KeyCode::Return);
    EXPECT_EQ(Stage().gameState, GameState::Playing);
    // An arrow pressed after resuming must steer and not bring the menu's focus back.
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(modules.ui->navigation().focused(), nullptr);
}

TEST_F(StageKeys, LosingTheWindowsFocusPausesAndStopsTheKeySteering) {
    StartStage();
    engine::InputScript s;
    s.Frame().KeyDown(KeyCode::D);
    // The script has no KeyUp for D, so the player's stop has to come from the lost focus and not
    // from a released key.
    s.Frames(20).FocusLost();
    s.Frames(2);
    Run(std::move(s));
    EXPECT_EQ(Stage().gameState, GameState::Suspended);
    EXPECT_FALSE(Player().moving);
    // Coming back does not resume by itself: the pause menu waits.
    Steps(10);
    EXPECT_EQ(Stage().gameState, GameState::Suspended);
}

}  // namespace
