// The touch controller: one pointer per finger, the drag threshold, the release of lifted and
// vanished fingers, and the shift of list indices after a release.

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/input/i_touch_controller.h"
#include "game/input/touch_controller.h"
#include "game_ui_fixture.h"

using engine::InputScript;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Names each finger's pointer by the order it was created and logs its callbacks.
class TouchRecorder : public ITouchController {
public:
    // The number is taken before the count goes up, so the first pointer is "#0". The callbacks
    // copy the name, which is local to this call, but hold the recorder by address, so the
    // recorder must be alive whenever they run.
    void OnCreateTouchPointer(TouchPointer& pointer) override {
        std::string name("#");
        name += std::to_string(created++);
        pointer.SetEvent(Pointer::Event{
            {[this, name](Pointer&) { log.push_back("begin " + name); },
             [this, name](Pointer&) { log.push_back("drag " + name); },
             [this, name](Pointer&) { log.push_back("end " + name); }},
            [this, name](Pointer&) { log.push_back("up " + name); }});
        // Entries are keyed by address and stay after a pointer is gone; a later pointer at the
        // same address overwrites the old name.
        names[&pointer] = name;
    }
    // Compares addresses without following them, so a null pointer, or one the listener was never
    // given, is "inactive".
    std::string NameOf(const Pointer* p) const {
        auto it = names.find(p);
        return it == names.end() ? "inactive" : it->second;
    }
    // All fingers share one log, so it also shows the order of callbacks between fingers.
    std::vector<std::string> log;
    std::map<const Pointer*, std::string> names;
    // Counts the pointers handed to the listener, not the fingers that landed: one that lands on
    // the UI leaves it unchanged.
    int created = 0;
};

class TouchControllerTest : public gametest::GameUiTest {
protected:
    TouchControllerTest() : GameUiTest(UiPointers::Touches) {
        // 800 × 600 at 100 dpi: 0.15 scaled units are 9 pixels.
        engine::Screen::Set(800, 600, 100);
        // Built after Screen::Set, because the constructor measures the screen and the drag
        // threshold depends on that.
        controller = std::make_unique<TouchController>(&recorder);
    }
    void Play(InputScript script) {
        Run(std::move(script), [this] { controller->Update(); });
    }
    // Lists the pointers in the controller's own order, including released ones it has not dropped
    // yet.
    std::vector<std::string> ListNames() const {
        std::vector<std::string> out;
        for (auto& p : controller->touchPointers) out.push_back(recorder.NameOf(p.get()));
        return out;
    }
    // Runs one frame with the given touches instead of the platform's.
    void FeedFrame(std::vector<Touch> touches) {
        // The span handed to the controller only views the touches, and the source stays installed
        // after this call, so they are kept in a member rather than in the argument.
        fed = std::move(touches);
        controller->touchSource = [this] { return std::span<const Touch>(fed); };
        engine.Step();
        controller->Update();
    }

    // Declared before the controller so that it is destroyed after it, since the controller was
    // given its address.
    TouchRecorder recorder;
    std::unique_ptr<TouchController> controller;
    std::vector<Touch> fed;
};

using Log = std::vector<std::string>;
using Names = std::vector<std::string>;

TEST_F(TouchControllerTest, DragBeginsOnlyPastTheThresholdAndThenUpdatesEveryFrame) {
    InputScript s;
    s.Frame().TouchDown(0, {400, 300});
    s.Frame().TouchMove(0, {405, 304});  // 6.4 px: still static
    s.Frame().TouchMove(0, {400, 300});
    s.Frame().TouchMove(0, {412, 300});  // 12 px: the drag begins and updates at once
    s.Frame();                           // stationary, still dragging
    s.Frame().TouchUp(0, {412, 300});
    Play(std::move(s));
    // Frames four, five and six give one drag each: the lifting frame still updates the drag
    // before "end" and "up".
    EXPECT_EQ(recorder.log, (Log{"begin #0", "drag #0", "drag #0", "drag #0", "end #0", "up #0"}));
    EXPECT_EQ(controller->touchPointerAmount, 0);
}

TEST_F(TouchControllerTest, AFingerThatNeverLeavesTheThresholdOnlyLifts) {
    InputScript s;
    s.Frame().TouchDown(0, {400, 300});
    s.Frame().TouchMove(0, {408, 300});
    s.Frame().TouchUp(0, {408, 300});
    Play(std::move(s));
    // The 8 pixels stay below the threshold of 9. "up" comes for a lifted finger either way, but
    // "end" only for one whose drag had begun.
    EXPECT_EQ(recorder.log, Log{"up #0"});
}

TEST_F(TouchControllerTest, TwoFingersThenTheFirstLiftsAndTheSecondMovesToIndexZero) {
    InputScript s;
    s.Frame().TouchDown(0, {100, 100});
    s.Frame().TouchDown(1, {600, 400});
    Play(std::move(s));
    EXPECT_EQ(ListNames(), (Names{"#0", "#1"}));
    EXPECT_EQ(recorder.NameOf(controller->MainPointer()), "#0");

    InputScript lift;
    lift.Frame().TouchUp(0, {100, 100});
    Play(std::move(lift));
    EXPECT_EQ(recorder.log, Log{"up #0"});
    EXPECT_EQ(ListNames(), (Names{"#0", "#1"}));  // the released pointer leaves next frame
    // The amount drops at the release, one frame before the list shrinks, so here it is 1 while
    // the list still holds two pointers.
    EXPECT_EQ(controller->touchPointerAmount, 1);

    InputScript next;
    next.Frame().TouchMove(1, {640, 400});
    Play(std::move(next));
    EXPECT_EQ(ListNames(), Names{"#1"});
    // The touch with id 1 now belongs to the pointer at index 0, so ids and list indices no longer
    // agree. Its move of 40 pixels must still reach "#1".
    EXPECT_EQ(recorder.NameOf(controller->MainPointer()), "#1");
    EXPECT_FLOAT_EQ(controller->MainPointer()->Position().Raw().x, 640);
    EXPECT_EQ(recorder.log, (Log{"up #0", "begin #1", "drag #1"}));
}

TEST_F(TouchControllerTest, VanishedFingersAreAllReleasedInOneFrame) {
    const Touch a{0, {100, 100}, {}, TouchPhase::Began}, b{1, {600, 400}, {}, TouchPhase::Began};
    FeedFrame({a, b});
    // Only the first finger passes the threshold, so the next frame has to release one dragging
    // and one static pointer.
    FeedFrame({{0, {150, 100}, {50, 0}, TouchPhase::Moved}, {1, {600, 400}, {}, TouchPhase::Stationary}});
    ASSERT_EQ(recorder.log, (Log{"begin #0", "drag #0"}));
    // No touch reports an ended phase here; being absent from the frame is what releases both
    // pointers.
    FeedFrame({});
    EXPECT_EQ(recorder.log, (Log{"begin #0", "drag #0", "end #0", "up #0", "up #1"}));
    EXPECT_EQ(controller->touchPointerAmount, 0);
    // Released pointers stay in the list until the following update, so one more frame is needed
    // before it is empty.
    FeedFrame({});
    EXPECT_TRUE(controller->touchPointers.empty());
}

TEST_F(TouchControllerTest, AFingerVanishingTheFrameAfterAnotherLiftedIsReleasedOnce) {
    FeedFrame({{0, {100, 100}, {}, TouchPhase::Began}, {1, {600, 400}, {}, TouchPhase::Began}});
    FeedFrame({{0, {100, 100}, {}, TouchPhase::Ended}, {1, {600, 400}, {}, TouchPhase::Stationary}});
    // In this frame the controller drops the lifted "#0" from the list and also releases "#1". The
    // index shift must neither skip "#1" nor release "#0" again, which would log a second "up #0".
    FeedFrame({});  // the second finger is gone without an ended phase
    EXPECT_EQ(recorder.log, (Log{"up #0", "up #1"}));
    EXPECT_EQ(controller->touchPointerAmount, 0);
}

TEST_F(TouchControllerTest, AFingerLandingOnTheUiWaitsUntilActivated) {
    auto& button = engine::DefaultControls::CreateImage(canvas->transform(), "Button", engine::Color::white, {200, 200});
    button.rectTransform().SetAnchoredPosition({0, 0});  // the screen centre
    InputScript s;
    s.Frame().TouchDown(0, {400, 300});
    // A move of 50 pixels is well past the threshold, so the empty log below comes from the
    // pointer being inactive, not from a short move.
    s.Frame().TouchMove(0, {450, 300});
    Play(std::move(s));
    EXPECT_TRUE(recorder.log.empty());
    ASSERT_EQ(controller->touchPointers.size(), 1u);
    EXPECT_FALSE(controller->touchPointers[0]->Active);

    // Activated, it drags from its next update; it was never given to the listener, so it
    // has no callbacks to call.
    controller->ActivePointer({440, 310});
    InputScript move;
    move.Frame().TouchMove(0, {480, 300});
    Play(std::move(move));
    EXPECT_TRUE(controller->touchPointers[0]->Active);
    EXPECT_TRUE(controller->touchPointers[0]->isDrag);

    InputScript lift;
    lift.Frame().TouchUp(0, {480, 300});
    Play(std::move(lift));
    // The lifted pointer can still be read at index 0, because it leaves the list only on the next
    // update.
    EXPECT_FALSE(controller->touchPointers[0]->isDrag);
    EXPECT_EQ(recorder.created, 0);
    EXPECT_EQ(controller->touchPointerAmount, 0);
}

TEST_F(TouchControllerTest, ActivatingPicksTheNearestPointer) {
    auto& cover = engine::DefaultControls::CreateImage(canvas->transform(), "Cover", engine::Color::white, {0, 0});
    // The cover fills the canvas, so all three fingers land on the UI and start inactive.
    cover.rectTransform().StretchToParent();
    InputScript s;
    s.Frame().TouchDown(0, {100, 100}).TouchDown(1, {700, 500}).TouchDown(2, {200, 120});
    Play(std::move(s));
    // The distances from (190, 100) are 90, 648 and 22.4 pixels, so the third pointer is chosen
    // although it comes last in the list.
    controller->ActivePointer({190, 100});
    ASSERT_EQ(controller->touchPointers.size(), 3u);
    EXPECT_FALSE(controller->touchPointers[0]->Active);
    EXPECT_FALSE(controller->touchPointers[1]->Active);
    EXPECT_TRUE(controller->touchPointers[2]->Active);
}

}  // namespace
