// Keys, typed text, the mouse wheel and buttons through the scripted input source.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/input_script.h"
#include "engine/platform/screen.h"

using namespace engine;

namespace {

// Plays scripted input into a headless engine. Each Frame() of a script is used up by one
// engine.Step(), after which the Input queries describe that frame.
class KeysTest : public ::testing::Test {
protected:
    KeysTest() {
        // The screen is shared state outside the engine, so it is reset for each test.
        Screen::ResetToHeadless();
        // The engine owns the module, and input just points to it, so it must not be used after
        // the engine is gone.
        input = &engine.AddModule(std::make_unique<InputModule>());
    }
    void Play(InputScript script) { input->Play(std::move(script)); }

    Engine engine;
    InputModule* input = nullptr;
};

// What the three key queries should answer in one frame: the press edge, the held state and the
// release edge.
struct KeyFrame {
    bool down, held, up;
};

void ExpectKey(KeyCode key, KeyFrame expected, int frame) {
    EXPECT_EQ(Input::GetKeyDown(key), expected.down) << "frame " << frame;
    EXPECT_EQ(Input::GetKey(key), expected.held) << "frame " << frame;
    EXPECT_EQ(Input::GetKeyUp(key), expected.up) << "frame " << frame;
}

}  // namespace

TEST_F(KeysTest, EscapeIsPressedHeldAndReleasedFrameByFrame) {
    InputScript s;
    s.Frame().KeyDown(KeyCode::Escape);
    s.Frame();
    s.Frame().KeyUp(KeyCode::Escape);
    s.Frame();
    Play(std::move(s));
    // Down is true in the first frame alone, held lasts until the release, and up is true in the
    // release frame, where held is already false.
    const KeyFrame expected[] = {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (int f = 0; f < 4; ++f) {
        engine.Step();
        ExpectKey(KeyCode::Escape, expected[f], f);
        EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    }
}

TEST_F(KeysTest, APressAndReleaseWithinOneFrameIsSeenOverTwo) {
    InputScript s;
    // Two full taps are queued in one frame, but a key changes state once per frame. The four
    // changes are spread over four frames, and the fifth is quiet. Without this, a poll per frame
    // would miss the taps.
    s.Frame().KeyDown(KeyCode::Escape).KeyUp(KeyCode::Escape).KeyDown(KeyCode::Escape).KeyUp(KeyCode::Escape);
    s.Frames(4);
    Play(std::move(s));
    const KeyFrame expected[] = {{true, true, false}, {false, false, true}, {true, true, false}, {false, false, true}, {false, false, false}};
    for (int f = 0; f < 5; ++f) {
        engine.Step();
        ExpectKey(KeyCode::Escape, expected[f], f);
    }
}

TEST_F(KeysTest, KeyRepeatIsNoNewPressButRepeatsEditing) {
    InputScript s;
    s.Frame().KeyDown(KeyCode::Backspace);
    // The second argument marks a repeat that comes from holding the key. Both repeats arrive in
    // one frame.
    s.Frame().KeyDown(KeyCode::Backspace, true).KeyDown(KeyCode::Backspace, true);
    s.Frame().KeyUp(KeyCode::Backspace);
    Play(std::move(s));

    engine.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    // The first press counts as repeated as well, so editing code can rely on this one query for
    // presses and repeats alike.
    EXPECT_TRUE(Input::GetKeyRepeated(KeyCode::Backspace));
    EXPECT_EQ(Input::inputString(), "\b");
    engine.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKeyRepeated(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
    // GetKeyRepeated can say only yes or no, while the input string holds one backspace per
    // repeat, so no deletion is lost.
    EXPECT_EQ(Input::inputString(), "\b\b");
    engine.Step();
    EXPECT_FALSE(Input::GetKeyRepeated(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Backspace));
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(KeysTest, TypedTextKeepsItsOrderWithEditingKeys) {
    // Longer than one SDL text event, with a two-byte character across the piece boundary.
    const std::string longText = std::string(30, 'x') + "łąd" + std::string(40, 'y');
    InputScript s;
    // Backspace goes down and up in this frame. The release has to wait for the next one, and the
    // text after it waits too, because letting it overtake would change the order of events.
    s.Frame().Text("Bł").KeyDown(KeyCode::Backspace).KeyUp(KeyCode::Backspace).Text("ąd");
    s.Frame().KeyDown(KeyCode::Return).Text(longText);
    s.Frame();
    Play(std::move(s));

    engine.Step();
    EXPECT_EQ(Input::inputString(), "Bł\b");  // the text after the release waits with it
    engine.Step();
    // This frame starts with the release and "ąd" left over from the one before, then adds its own
    // Return, as a line break, and the long text.
    EXPECT_EQ(Input::inputString(), "ąd\n" + longText);
    engine.Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(KeysTest, LosingFocusReleasesHeldKeysAndButtons) {
    InputScript s;
    s.Frame().KeyDown(KeyCode::W).MouseDown(MouseButton::Right);
    // No KeyUp or MouseUp follows in the script: losing the focus must itself release W and the
    // right button, with an Up edge for both.
    s.Frame().FocusLost();
    s.Frame();
    Play(std::move(s));
    engine.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    engine.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Right));
    engine.Step();
    // The release that the lost focus caused lasts one frame, like any other.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(KeysTest, ScrollAddsUpWithinAFrameAndLastsOne) {
    InputScript s;
    // Both axes are summed: 0 + 0.5 sideways and 1 + 2 = 3 upwards. The next frame starts from
    // zero again.
    s.Frame().Scroll({0, 1}).Scroll({0.5f, 2});
    s.Frame();
    Play(std::move(s));
    engine.Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.5f, 3));
    engine.Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(KeysTest, AFloodOfEventsIsFoldedInsteadOfQueuedForever) {
    // More clicks than the queue holds: one frame takes them all, and the queue is empty again.
    InputScript s;
    s.Frame();
    // Each round adds two events, so the script sends twice as many as the queue's limit.
    for (std::size_t i = 0; i < InputModule::maxQueuedEvents; ++i) s.MouseDown().MouseUp();
    Play(std::move(s));
    engine.Step();
    EXPECT_EQ(input->queuedEventCount(), 0u);
    // In this case the rule of one change per frame gives way: the press and release edges are
    // both true in the same frame, and the button ends up not held.
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    // The mouse finger is folded as well. It shows up once, already Ended, with no frame in which
    // it Began.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST(InputWithoutModule, NothingIsPressed) {
    // No input module is added, so the static Input queries must answer by themselves that nothing
    // is happening.
    Engine engine;
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::None));
}
