// Gamepads through SDL's game controller API, driven by SDL's virtual joysticks (no device or
// display needed): plugging in and out while running, every button's mapping with its press and
// release frames, and the left stick's direction.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "tests/support/virtual_pad.h"

using namespace engine;

namespace {

// The engine's input module reads virtual pads here just as it would real ones. A change made to a
// pad becomes visible in Input after the next engine.Step().
class GamepadTest : public ::testing::Test {
protected:
    // Pad support is an option of the module. With pumpEvents on, stepping the engine is enough to
    // bring in SDL's events, and the tests need no window loop.
    GamepadTest() { engine.AddModule(std::make_unique<InputModule>(InputModule::Options{.gamepads = true, .pumpEvents = true})); }

    Engine engine;
};

TEST_F(GamepadTest, APadPluggedInWhileRunningIsReadUntilItIsPulledOut) {
    // A first step with no pad makes sure that the module is already running when the pad appears.
    engine.Step();
    EXPECT_EQ(Input::gamepadCount(), 0);
    // Held by pointer so that reset() can pull the pad out in the middle of the test.
    auto pad = std::make_unique<testsupport::VirtualPad>();
    ASSERT_TRUE(pad->attached()) << SDL_GetError();
    engine.Step();
    EXPECT_EQ(Input::gamepadCount(), 1);

    pad->SetButton(SDL_CONTROLLER_BUTTON_START, true);
    engine.Step();
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::Start));

    // Start is still down at this point. Removing the pad has to act as its release, with the Up
    // edge reported once the pad is gone, or code waiting for the release would see the button
    // held for good.
    pad.reset();
    engine.Step();
    EXPECT_EQ(Input::gamepadCount(), 0);
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::Start)) << "a pad that went lets go of its buttons";
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::Start));
}

TEST_F(GamepadTest, EveryButtonMapsToItsNameWithAPressAndAReleaseFrame) {
    testsupport::VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    // Lets the module take up the new pad before the first button changes.
    engine.Step();
    struct Case {
        SDL_GameControllerButton sdl;
        GamepadButton button;
    };
    for (auto [sdl, button] : {Case{SDL_CONTROLLER_BUTTON_A, GamepadButton::A}, Case{SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
                               Case{SDL_CONTROLLER_BUTTON_X, GamepadButton::X}, Case{SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
                               Case{SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
                               Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
                               Case{SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp},
                               Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft}}) {
        const int name = static_cast<int>(button);
        pad.SetButton(sdl, true);
        engine.Step();
        EXPECT_TRUE(Input::GetGamepadButtonDown(button)) << name;
        EXPECT_TRUE(Input::GetGamepadButton(button)) << name;
        // Looks at every other button too, so a mapping that sets two buttons at once fails. This
        // relies on each case releasing its button before the next one begins.
        for (int other = 0; other < gamepadButtonCount; ++other) {
            if (other == name) continue;
            EXPECT_FALSE(Input::GetGamepadButton(static_cast<GamepadButton>(other))) << name << " is not " << other;
        }
        // Nothing changes in this step: the button stays held, but its Down edge must be over
        // after one frame.
        engine.Step();
        EXPECT_FALSE(Input::GetGamepadButtonDown(button)) << name << " went down once";
        EXPECT_TRUE(Input::GetGamepadButton(button)) << name;
        pad.SetButton(sdl, false);
        engine.Step();
        EXPECT_TRUE(Input::GetGamepadButtonUp(button)) << name;
        EXPECT_FALSE(Input::GetGamepadButton(button)) << name;
    }
}

TEST_F(GamepadTest, TheLeftStickReadsRightAndAwayFromThePlayerAsPositive) {
    testsupport::VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    struct Case {
        Sint16 x, y;  // SDL's: y grows towards the player
        Vector2 stick;
    };
    // SDL's axes run from -32768 to 32767. Full right, 32767, reads as 1, and y is negated, so
    // -32768 reads as +1. Half way, -16384 gives -0.5 in x and 16384 gives -0.5 in y. The last
    // case brings the stick back to rest.
    for (auto [x, y, stick] : {Case{32767, 0, {1, 0}}, Case{0, -32768, {0, 1}}, Case{-16384, 16384, {-0.5f, -0.5f}}, Case{0, 0, {0, 0}}}) {
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, x);
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, y);
        // Both axes are set before the step, so the frame sees them as one stick position.
        engine.Step();
        EXPECT_NEAR(Input::gamepadLeftStick().x, stick.x, 1e-3f) << x << ", " << y;
        EXPECT_NEAR(Input::gamepadLeftStick().y, stick.y, 1e-3f) << x << ", " << y;
    }
}

}  // namespace
