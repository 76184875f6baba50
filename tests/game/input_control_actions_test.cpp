// The stack of input modes: events travel down from the top while modes let them through.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/touch.h"
#include "game/input/control_action.h"
#include "game/input/control_actions_controller.h"
#include "game/input/empty_control_action.h"
#include "game/input/touch_pointer.h"

namespace {

using Log = std::vector<std::string>;

// A mode that logs what reaches it; it lets events through when `passes` says so.
class LoggingMode : public ControlAction {
public:
    LoggingMode(std::string name_, Log& log_, bool passes) : name(std::move(name_)), log(log_) {
        // Sets the base class's flag, which decides for modes that do not override TriggerNextOne.
        triggerNextOne = passes;
    }
    void OnPointerDown(Pointer&) override { log.push_back(name + " down"); }
    void OnPointer(Pointer&) override { log.push_back(name + " held"); }
    void OnPointerUp(Pointer&) override { log.push_back(name + " up"); }
    void OnMovePointer(Pointer&) override { log.push_back(name + " move"); }
    void OnEnd() override { log.push_back(name + " ended"); }

    std::string name;
    // One log is shared by the modes of a test, so it records the order of calls across them. It
    // must outlive them; the fixture declares it before the stack, which is therefore destroyed
    // first.
    Log& log;
};

// Carries something until the pointer lifts, then ends itself.
class CarryingMode : public LoggingMode {
public:
    CarryingMode(Log& log_) : LoggingMode("carry", log_, false) {}
    void OnPointerUp(Pointer& p) override {
        LoggingMode::OnPointerUp(p);
        // Ends after logging, so "up" comes before "ended". This happens while the stack is still
        // passing the event, which the stack has to cope with.
        End();
    }
};

// Passes events on except while one of its handles is held.
class BodyMode : public LoggingMode {
public:
    BodyMode(Log& log_) : LoggingMode("body", log_, true) {}
    // Answers from the current state and not from the flag set at construction, so a change to
    // holdingHandle counts from the next event.
    bool TriggerNextOne() const override { return !holdingHandle; }
    bool holdingHandle = false;
};

class ControlActionsTest : public ::testing::Test {
protected:
    // The logging modes ignore the pointer's contents, so a default touch is enough.
    ControlActionsTest() : pointer(nullptr, engine::Touch{}) {}
    // The test supplies the call to make, and the stack decides which modes receive it.
    void Down() { stack.Trigger([this](ControlAction& a) { a.OnPointerDown(pointer); }); }
    void Held() { stack.Trigger([this](ControlAction& a) { a.OnPointer(pointer); }); }
    void Up() { stack.Trigger([this](ControlAction& a) { a.OnPointerUp(pointer); }); }

    Log log;
    ControlActionsController stack;
    TouchPointer pointer;
};

// The camera gets neither the first "held" nor the "up" that ends the carrying mode: the event
// that ends a mode is still used up by it. The next "held" finds the camera on top.
TEST_F(ControlActionsTest, ACarryingModeOnTopKeepsEventsUntilItEndsItself) {
    stack.Begin(std::make_shared<LoggingMode>("camera", log, true));
    stack.Begin(std::make_shared<CarryingMode>(log));
    Held();
    Up();
    Held();
    EXPECT_EQ(log, (Log{"carry held", "carry up", "carry ended", "camera held"}));
    EXPECT_EQ(stack.length(), 1);
}

// Between the two passing events, the one sent while a handle is held stops at the body, so the
// camera logs no "held".
TEST_F(ControlActionsTest, ABodyModePassesEventsExceptWhileAHandleIsHeld) {
    stack.Begin(std::make_shared<LoggingMode>("camera", log, true));
    auto body = std::make_shared<BodyMode>(log);
    stack.Begin(body);
    Down();
    body->holdingHandle = true;
    Held();
    body->holdingHandle = false;
    Up();
    EXPECT_EQ(log, (Log{"body down", "camera down", "body held", "body up", "camera up"}));
}

TEST_F(ControlActionsTest, EndingAModeBelowTheTopKeepsTheOthersInOrder) {
    auto a = std::make_shared<LoggingMode>("a", log, true);
    auto b = std::make_shared<LoggingMode>("b", log, true);
    auto c = std::make_shared<LoggingMode>("c", log, true);
    stack.Begin(a);
    stack.Begin(b);
    stack.Begin(c);
    b->End();
    EXPECT_EQ(stack.FirstAction(), c.get());
    ASSERT_EQ(stack.length(), 2);
    // Index 0 is the bottom of the stack and the last index is the top.
    EXPECT_EQ(stack.controlActions[0], a);
    EXPECT_EQ(stack.controlActions[1], c);
    b->End();  // ended already: nothing happens
    stack.EndLastOne();
    stack.EndLastOne();
    stack.EndLastOne();  // on an empty stack
    // A single "b ended" shows that the second End on b had no effect. The other two end from the
    // top down.
    EXPECT_EQ(log, (Log{"b ended", "c ended", "a ended"}));
    EXPECT_EQ(stack.FirstAction(), nullptr);
}

TEST_F(ControlActionsTest, TriggeringAnEmptyStackDoesNothing) {
    int visits = 0;
    stack.Trigger([&](ControlAction&) { ++visits; });
    EXPECT_EQ(visits, 0);
}

TEST_F(ControlActionsTest, AModeBegunDuringAPassIsNotVisitedByIt) {
    stack.Begin(std::make_shared<LoggingMode>("camera", log, true));
    stack.Trigger([&](ControlAction& a) {
        a.OnPointerDown(pointer);
        // The length check lets the callback add one mode at most, even if the new mode were
        // visited in the same pass.
        if (stack.length() == 1) stack.Begin(std::make_shared<CarryingMode>(log));
    });
    Held();
    // The carrying mode has no "down", because it began during that pass. The "held" after it
    // stops there and does not reach the camera.
    EXPECT_EQ(log, (Log{"camera down", "carry held"}));
}

// Ending modes shifts the positions of the rest, which a plain index walk would get wrong. With a,
// b, c at 0, 1, 2, ending a during c's visit moves c to 1, so stepping on to index 1 would visit c
// again and then b.
TEST_F(ControlActionsTest, ModesEndedDuringAPassLeaveEveryOtherModeOneVisit) {
    // Three passing modes a, b, c (c on top); c ends the modes named in `ended`, in that order,
    // when the pointer goes down.
    struct Case {
        std::string ended;
        Log expected;
    };
    for (const Case& c : {
             Case{"a", {"c down", "a ended", "b down"}},
             Case{"ba", {"c down", "b ended", "a ended"}},
             Case{"c", {"c down", "c ended", "b down", "a down"}},
             Case{"ca", {"c down", "c ended", "a ended", "b down"}},
         }) {
        log.clear();
        ControlActionsController modes;
        // Keeps its own references, so a mode can still be called after the stack has let go of
        // it.
        std::vector<std::shared_ptr<LoggingMode>> made;
        for (const char* name : {"a", "b", "c"}) {
            made.push_back(std::make_shared<LoggingMode>(name, log, true));
            modes.Begin(made.back());
        }
        int visits = 0;
        modes.Trigger([&](ControlAction& a) {
            // Three modes allow three visits at most, so reaching ten means that the pass is
            // repeating modes.
            ASSERT_LT(++visits, 10) << "the pass does not end";
            a.OnPointerDown(pointer);
            // Just c, the top mode, ends others; a and b merely log.
            if (&a != made[2].get()) return;
            for (char name : c.ended)
                for (auto& m : made)
                    if (m->name == std::string(1, name)) m->End();
        });
        EXPECT_EQ(log, c.expected) << "ended " << c.ended;
    }
}

TEST_F(ControlActionsTest, EmptyModeDoesNothingAndStopsEvents) {
    EmptyControlAction empty;
    // A mode has no controller before it is begun on a stack.
    EXPECT_EQ(empty.actionsController, nullptr);
    EXPECT_FALSE(empty.TriggerNextOne());
    stack.Begin(std::make_shared<LoggingMode>("camera", log, true));
    // On top of a passing camera, the empty mode swallows the event without any trace in the log.
    stack.Begin(std::make_shared<EmptyControlAction>());
    Down();
    EXPECT_TRUE(log.empty());
}

}  // namespace
