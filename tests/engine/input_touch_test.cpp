// Touches frame by frame: phases, deltas, order, finger ids, the mouse standing in for a finger,
// and the conversion from SDL's normalised coordinates.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/input_script.h"
#include "engine/platform/events.h"
#include "engine/platform/screen.h"

using namespace engine;

namespace {

// Turns a script into a list of touches for each frame, which the tests compare with a table
// holding one row per frame. An empty row means no touches in that frame.
class TouchTest : public ::testing::Test {
protected:
    TouchTest() {
        Screen::ResetToHeadless();
        input = &engine.AddModule(std::make_unique<InputModule>());
    }
    // The setting is static and outlives the engine. Restoring it here keeps a test that turns it
    // off from affecting later ones, even when that test fails part way.
    ~TouchTest() override { Input::SetMouseActsAsTouch(true); }

    // Plays the script and returns the touches of every frame it lasts.
    std::vector<std::vector<Touch>> Run(InputScript script) {
        // Read before the script is moved into the module, since it cannot be relied on
        // afterwards.
        const int frames = script.frameCount();
        input->Play(std::move(script));
        std::vector<std::vector<Touch>> seen;
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            auto t = Input::touches();
            // The touches are copied because the list in Input describes the current frame, and
            // the next step changes it.
            seen.emplace_back(t.begin(), t.end());
        }
        return seen;
    }

    Engine engine;
    InputModule* input = nullptr;
};

// One expected touch. The finger id defaults to 0, which is what a lone finger gets, so tables for
// one finger leave it out.
struct Expected {
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
    int fingerId = 0;
};

void ExpectTouches(const std::vector<Touch>& actual, const std::vector<Expected>& expected, int frame) {
    // The sizes must match before the loop indexes both lists. A failed ASSERT leaves just this
    // helper, so the remaining frames are still compared.
    ASSERT_EQ(actual.size(), expected.size()) << "frame " << frame;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame << ", touch " << i);
        EXPECT_EQ(actual[i].phase, expected[i].phase);
        EXPECT_NEAR(actual[i].position.x, expected[i].position.x, 1e-3f);
        EXPECT_NEAR(actual[i].position.y, expected[i].position.y, 1e-3f);
        EXPECT_NEAR(actual[i].deltaPosition.x, expected[i].delta.x, 1e-3f);
        EXPECT_NEAR(actual[i].deltaPosition.y, expected[i].delta.y, 1e-3f);
        EXPECT_EQ(actual[i].fingerId, expected[i].fingerId);
    }
}

// Compares frame by frame. A table whose length differs from the script's frame count fails at
// once.
void ExpectFrames(const std::vector<std::vector<Touch>>& seen, const std::vector<std::vector<Expected>>& expected) {
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t f = 0; f < seen.size(); ++f) ExpectTouches(seen[f], expected[f], static_cast<int>(f));
}

using P = TouchPhase;

}  // namespace

TEST_F(TouchTest, OneFingerGoesThroughEveryPhase) {
    InputScript s;
    // The id 7 is the source's own number for the finger. The engine reports it as 0, the lowest
    // free id.
    s.Frame().TouchDown(7, {100, 200});
    s.Frame().TouchMove(7, {110, 190}).TouchMove(7, {130, 180});  // two moves: one delta
    s.Frame();
    s.Frame().TouchMove(7, {130, 180});  // an event without movement
    s.Frame().TouchUp(7, {135, 180});
    s.Frame();
    // The delta is measured from the frame before, not from event to event: (100, 200) to (130,
    // 180) gives (30, -20). The Ended frame still carries its own last movement, (5, 0).
    ExpectFrames(Run(std::move(s)), {
        {{P::Began, {100, 200}, {0, 0}}},
        {{P::Moved, {130, 180}, {30, -20}}},
        {{P::Stationary, {130, 180}, {0, 0}}},
        {{P::Stationary, {130, 180}, {0, 0}}},
        {{P::Ended, {135, 180}, {5, 0}}},
        {},
    });
}

TEST_F(TouchTest, ATapWithinOneFrameStillBeginsBeforeItEnds) {
    InputScript s;
    // The move comes before the release, so it is folded into the Began position, 52 instead of
    // 50, with a zero delta. The release waits for the next frame, so code that polls sees both
    // phases.
    s.Frame().TouchDown(1, {50, 60}).TouchMove(1, {52, 60}).TouchUp(1, {52, 60});
    s.Frame();
    s.Frame();
    ExpectFrames(Run(std::move(s)), {
        {{P::Began, {52, 60}, {0, 0}}},
        {{P::Ended, {52, 60}, {0, 0}}},
        {},
    });
}

TEST_F(TouchTest, FingersKeepLandingOrderAndTakeTheLowestFreeId) {
    InputScript s;
    s.Frame().TouchDown(10, {100, 100});
    s.Frame().TouchDown(20, {500, 500});
    // The first finger still takes up index 0 and id 0 in the frame in which it ends. Both become
    // free in the next one.
    s.Frame().TouchUp(10, {100, 100}).TouchMove(20, {510, 500});
    s.Frame();                            // the first finger is gone, the second moves to index 0
    s.Frame().TouchDown(30, {900, 900});  // takes the free id 0 and lands after the second
    // Index and id are separate: the index follows landing order, while the id stays with the
    // finger. After the first lift, the finger with id 1 is at index 0, and the newcomer with id 0
    // comes after it.
    ExpectFrames(Run(std::move(s)), {
        {{P::Began, {100, 100}, {0, 0}, 0}},
        {{P::Stationary, {100, 100}, {0, 0}, 0}, {P::Began, {500, 500}, {0, 0}, 1}},
        {{P::Ended, {100, 100}, {0, 0}, 0}, {P::Moved, {510, 500}, {10, 0}, 1}},
        {{P::Stationary, {510, 500}, {0, 0}, 1}},
        {{P::Stationary, {510, 500}, {0, 0}, 1}, {P::Began, {900, 900}, {0, 0}, 0}},
    });
}

TEST_F(TouchTest, LosingFocusCancelsEveryFinger) {
    InputScript s;
    s.Frame().TouchDown(1, {10, 10}).TouchDown(2, {20, 20});
    s.Frame().FocusLost();  // waits a frame: the fingers landed in this one
    s.Frame();
    s.Frame();
    // Both fingers finish as Canceled, not Ended, at their last positions. They are reported like
    // that for one frame and then are gone, although no TouchUp was sent.
    ExpectFrames(Run(std::move(s)), {
        {{P::Began, {10, 10}, {0, 0}, 0}, {P::Began, {20, 20}, {0, 0}, 1}},
        {{P::Canceled, {10, 10}, {0, 0}, 0}, {P::Canceled, {20, 20}, {0, 0}, 1}},
        {},
        {},
    });
}

TEST_F(TouchTest, TheLeftMouseButtonStandsInForAFinger) {
    InputScript s;
    s.Frame().MouseMove({300, 400});  // moving without the button is no touch
    s.Frame().MouseDown(MouseButton::Left);
    s.Frame().MouseMove({320, 380});
    s.Frame().MouseDown(MouseButton::Right);  // other buttons are no fingers
    s.Frame().MouseUp(MouseButton::Left);
    s.Frame();
    // The finger begins where the mouse already was, and its delta does not count the earlier
    // move. Pressing the right button leaves it Stationary, and only the left button's release
    // ends it.
    ExpectFrames(Run(std::move(s)), {
        {},
        {{P::Began, {300, 400}, {0, 0}}},
        {{P::Moved, {320, 380}, {20, -20}}},
        {{P::Stationary, {320, 380}, {0, 0}}},
        {{P::Ended, {320, 380}, {0, 0}}},
        {},
    });
}

TEST_F(TouchTest, AMouseClickWithinOneFrameIsDownOneFrameAndUpTheNext) {
    InputScript s;
    // The release cannot share a frame with the press, so it waits, and the move to (60, 50) waits
    // behind it to keep the order of events.
    s.Frame().MouseMove({40, 50}).MouseDown().MouseUp().MouseMove({60, 50});
    s.Frame();
    s.Frame();
    input->Play(std::move(s));

    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_FALSE(Input::GetMouseButtonUp(MouseButton::Left));
    EXPECT_EQ(Input::mousePosition(), Vector2(40, 50));  // the later move waits behind the release
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Began);

    engine.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(MouseButton::Left));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
    // The second frame takes the release and then the move queued after it, so the position
    // catches up here.
    EXPECT_EQ(Input::mousePosition(), Vector2(60, 50));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Ended);

    engine.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(MouseButton::Left));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, WithTheSettingOffTheMouseMakesNoFinger) {
    // Switched off before the press, so no finger is made at all. The next test covers switching
    // it off while a finger is down.
    Input::SetMouseActsAsTouch(false);
    InputScript s;
    s.Frame().MouseMove({300, 400}).MouseDown();
    s.Frame().MouseUp();
    for (const auto& frame : Run(std::move(s))) EXPECT_TRUE(frame.empty());
}

TEST_F(TouchTest, TurningTheSettingOffCancelsTheMouseFinger) {
    InputScript s;
    s.Frame().MouseMove({300, 400}).MouseDown();
    s.Frame();
    s.Frame();
    input->Play(std::move(s));
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Changed between two steps while the finger is down. The next step reports the finger as
    // Canceled, and the one after that has no touch.
    Input::SetMouseActsAsTouch(false);
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Canceled);
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Left));  // the button itself is still held
}

// Raw SDL events, as the window delivers them: fingers are normalised with y down, the mouse is
// in window points with y down, and each source's made-up copies of the other are ignored.
TEST_F(TouchTest, SdlCoordinatesBecomePixelsWithYUp) {
    // A fixed size makes the expected pixels below easy to work out.
    Screen::Set(800, 600, 96);
    // Hands the event straight to the platform's dispatch, so no window is needed.
    auto send = [](SDL_Event e) { platform::DispatchEvent(e); };
    SDL_Event finger;
    // SDL_Event is a union, and only some fields are set below. Clearing it all first keeps
    // leftover bytes out of the others.
    std::memset(&finger, 0, sizeof finger);
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 3;
    finger.tfinger.fingerId = 99;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    send(finger);
    SDL_Event madeUpFinger = finger;  // SDL's touch made from the mouse
    madeUpFinger.tfinger.touchId = SDL_MOUSE_TOUCHID;
    // With a different finger id, this copy would count as a second touch if it were not ignored,
    // and touchCount() would be 2.
    madeUpFinger.tfinger.fingerId = 1;
    send(madeUpFinger);

    SDL_Event motion;
    std::memset(&motion, 0, sizeof motion);
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 0;
    send(motion);
    SDL_Event madeUpMotion = motion;  // SDL's mouse made from a finger
    madeUpMotion.motion.which = SDL_TOUCH_MOUSEID;
    // If this copy were taken for real mouse movement, the mouse would end up at x 500 instead of
    // 10.
    madeUpMotion.motion.x = 500;
    send(madeUpMotion);

    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // X is 0.25 * 800 = 200. Y is flipped: (1 - 0.25) * 600 = 450.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 450));
    // The mouse counts whole pixels, so y 0 at the top becomes 600 - 1 - 0 = 599, not 600.
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 599));  // the top row of pixels
}
