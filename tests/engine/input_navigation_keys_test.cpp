// Which keys and pad controls move the UI's focus and press the focused control: Tab and
// Shift+Tab, the arrows (with key repeat), Return and the keypad's Enter; the d-pad, A, and the
// left stick once per push past half way. Moves from the pad and Tab pass text fields by.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_module.h"
#include "engine/input/input_script.h"
#include "engine/platform/platform_modules.h"
#include "engine/platform/screen.h"
#include "tests/support/virtual_pad.h"

using namespace engine;

namespace {

using Move = UiNavigationInput::Move;

// Joins the input module to a UiInputReader and checks the navigation part of what the reader
// returns. Scripts drive the keys and a virtual pad drives the rest.
class NavigationKeys : public ::testing::Test {
protected:
    NavigationKeys() {
        Screen::ResetToHeadless();
        input = &engine.AddModule(std::make_unique<InputModule>(InputModule::Options{.gamepads = true, .pumpEvents = true}));
    }
    // Runs one step only, so it suits scripts of a single frame. Reading also moves the reader on
    // past that frame.
    UiNavigationInput After(InputScript script) {
        input->Play(std::move(script));
        engine.Step();
        return reader.Read().navigation;
    }

    Engine engine;
    InputModule* input = nullptr;
    // One reader serves all frames of a test, so its reads follow one another as they would in a
    // running game.
    UiInputReader reader;
};

TEST_F(NavigationKeys, KeysMoveAndPress) {
    // The held keys go down first, in the same frame as the key under test. The last three fields
    // are the expected result.
    struct Case {
        std::vector<KeyCode> held;
        KeyCode key;
        bool repeat;
        Move move;
        bool submit, beyondTextFields;
    };
    const Case cases[] = {
        {{}, KeyCode::Tab, false, Move::Next, false, true},
        {{KeyCode::LeftShift}, KeyCode::Tab, false, Move::Previous, false, true},
        {{}, KeyCode::UpArrow, false, Move::Up, false, false},
        {{}, KeyCode::LeftArrow, true, Move::Left, false, false},  // held down: every repeat moves
        {{}, KeyCode::Return, false, Move::None, true, false},
        {{}, KeyCode::KeypadEnter, false, Move::None, true, false},
        {{}, KeyCode::Space, false, Move::None, false, false},
    };
    for (const Case& c : cases) {
        InputScript s;
        s.Frame();
        for (KeyCode key : c.held) s.KeyDown(key);
        s.KeyDown(c.key, false);
        // The repeat gets a frame of its own, so the frame that is read holds the repeat and not
        // the first press.
        if (c.repeat) s.Frame().KeyDown(c.key, true);
        input->Play(std::move(s));
        // For a repeat, this steps over the frame with the first press without reading it. Other
        // cases skip no frame.
        engine.StepFrames(c.repeat ? 1 : 0);
        engine.Step();
        const UiNavigationInput n = reader.Read().navigation;
        const int key = static_cast<int>(c.key);
        EXPECT_EQ(n.move, c.move) << key;
        EXPECT_EQ(n.submit, c.submit) << key;
        EXPECT_EQ(n.beyondTextFields, c.beyondTextFields) << key;
        // Releases everything before the next case. A Shift left down would turn a later Tab into
        // a move backwards.
        InputScript up;
        up.Frame().KeyUp(c.key);
        for (KeyCode k : c.held) up.KeyUp(k);
        After(std::move(up));
    }
}

TEST_F(NavigationKeys, ThePadsDpadAndAMoveAndPressAndTheStickMovesOncePerPush) {
    testsupport::VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    engine.Step();

    // Returns what was read in the frame the button went down, then releases it and reads once
    // more, so that the next call starts from rest.
    const auto press = [&](SDL_GameControllerButton button) {
        pad.SetButton(button, true);
        engine.Step();
        const UiNavigationInput n = reader.Read().navigation;
        pad.SetButton(button, false);
        engine.Step();
        reader.Read();
        return n;
    };
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_DOWN).move, Move::Down);
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT).move, Move::Right);
    const UiNavigationInput a = press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(a.submit);
    // A on the pad passes text fields by, unlike Return, whose row in the key table expects false.
    EXPECT_TRUE(a.beyondTextFields);

    // Sets both axes, runs one frame and returns its move. The calls below build on each other,
    // since a push counts only when the stick was not already out.
    const auto stick = [&](Sint16 x, Sint16 y) {
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, x);
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, y);
        engine.Step();
        return reader.Read().navigation.move;
    };
    // SDL's y is negative away from the player, so -30000, about 0.92 of the way, means Up.
    EXPECT_EQ(stick(0, -30000), Move::Up) << "pushed away from the player";
    EXPECT_EQ(stick(0, -32000), Move::None) << "held out: no second move";
    EXPECT_EQ(stick(0, 0), Move::None);
    // The return to the centre allowed a new push. Here x is about 0.92 out and y about 0.24, so x
    // decides and the slight pull downwards is ignored.
    EXPECT_EQ(stick(-30000, 8000), Move::Left) << "the axis pushed further";
    // 10000 of 32768 is about 0.31, short of half way.
    EXPECT_EQ(stick(-10000, 0), Move::None) << "under half way";
}

}  // namespace
