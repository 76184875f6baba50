// Pointer positions and their conversions, the shared screen metrics, the drag threshold and
// the pad, on screens of different sizes and densities.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/input/touch.h"
#include "engine/platform/screen.h"
#include "game/input/pad.h"
#include "game/input/touch_controller.h"
#include "game/input/touch_pointer.h"

using engine::Screen;
using engine::Vector2;

namespace {

class PointerMath : public ::testing::Test {
protected:
    // Screen settings are static and outlive the fixture, so they are put back here; otherwise the
    // next test in the process would start on the last size set.
    ~PointerMath() override { Screen::ResetToHeadless(); }

    // A controller on a w × h screen at `dpi`; its constructor measures the screen.
    void UseScreen(int w, int h, float dpi) {
        // The screen must be set before the controller is built, or the static screenSize and
        // aspectRatio would be measured from the previous screen.
        Screen::Set(w, h, dpi);
        controller = std::make_unique<TouchController>(nullptr);
    }
    // Creates the pointer from a touch at `start`, then feeds it the same touch moved to `now`, so
    // it knows both its start and its current position. UseScreen must have run first, because the
    // pointer is given the controller.
    std::shared_ptr<TouchPointer> FingerFrom(Vector2 start, Vector2 now) {
        engine::Touch t;
        t.position = start;
        auto p = std::make_shared<TouchPointer>(controller.get(), t);
        t.position = now;
        t.phase = engine::TouchPhase::Moved;
        p->Update(t);
        return p;
    }

    std::unique_ptr<TouchController> controller;
};

// Each axis may differ by 0.001, which absorbs the rounding of the divisions by screen size.
void ExpectVector(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(PointerMath, ConversionsOnAnyScreen) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{800, 600}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        UseScreen(w, h, 200);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        ExpectVector(Pointer::AAA{{fw / 2, fh / 2}}.Canvas(), {0, 0});
        // The canvas is 1920 × 1080 on each of these screens, with each axis stretched by itself.
        // On 800 × 600, the pixel (800, 600) is scaled by 2.4 and 1.8 to (1920, 1080). RawCanvas
        // counts from the corner and Canvas from the centre, so the pixel (0, 0) becomes (-960,
        // -540).
        ExpectVector(Pointer::AAA{{fw, fh}}.RawCanvas(), {1920, 1080});
        ExpectVector(Pointer::AAA{{0, 0}}.Canvas(), {-960, -540});
        ExpectVector(Pointer::AAA{{fw / 4, fh}}.ViewportPoint(), {0.25f, 1});
        ExpectVector(Pointer::AAA{{3, 4}}.Raw(), {3, 4});
        // The exact middle belongs to the right half.
        Pointer::AAA middle{{fw / 2, 10}};
        EXPECT_FALSE(middle.LeftHalf());
        EXPECT_TRUE(middle.RightHalf());
        Pointer::AAA leftOfMiddle{{fw / 2 - 1, 10}};
        EXPECT_TRUE(leftOfMiddle.LeftHalf());
        EXPECT_FALSE(leftOfMiddle.RightHalf());
    }
}

TEST_F(PointerMath, ScaledUnitsAreEqualOnBothAxes) {
    // 800 × 600 at 100 dpi: a 10-inch diagonal, so one scaled unit is 60 pixels either way.
    UseScreen(800, 600, 100);
    EXPECT_FLOAT_EQ(PointersController::screenSize, 10);
    EXPECT_FLOAT_EQ(PointersController::aspectRatio, 800.0f / 600.0f);
    ExpectVector(Pointer::AAA{{60, 120}}.Scaled(), {1, 2});
    // The full height equals the diagonal in inches, 600 / 60 = 10, and the width follows at
    // 13.33.
    ExpectVector(Pointer::AAA{{800, 600}}.Scaled(), {800.0f / 60, 10});
}

TEST_F(PointerMath, ImplausibleDpiFallsBackTo300) {
    struct Case {
        float dpi, used;
    };
    // Both limits, 50 and 1000, are still accepted. The 600 × 800 screen has a diagonal of 1000
    // pixels, so a dpi of 0 gives 1000 / 300 = 3.33 inches.
    for (auto [dpi, used] : {Case{0, 300}, Case{49, 300}, Case{50, 50}, Case{96, 96}, Case{1000, 1000}, Case{1001, 300}}) {
        UseScreen(600, 800, dpi);
        EXPECT_FLOAT_EQ(PointersController::screenSize, 1000 / used) << "dpi " << dpi;
    }
}

TEST_F(PointerMath, StaticUntilTheFingerMovesFifteenHundredthsOfAScaledUnit) {
    UseScreen(800, 600, 100);  // 0.15 scaled units = 9 pixels
    struct Case {
        Vector2 move;
        bool isStatic;
    };
    // The distance is measured along the diagonal, not per axis: (6, 6) is 8.49 pixels and stays
    // static, while (6.5, 6.5) is 9.19 and does not.
    for (auto [move, isStatic] : {Case{{0, 0}, true}, Case{{8.9f, 0}, true}, Case{{0, -8.9f}, true},
                                  Case{{6, 6}, true}, Case{{9.1f, 0}, false}, Case{{6.5f, 6.5f}, false},
                                  Case{{0, 30}, false}}) {
        auto pointer = FingerFrom({400, 300}, Vector2{400, 300} + move);
        EXPECT_EQ(pointer->IsStatic(), isStatic) << move.x << ", " << move.y;
    }
}

TEST_F(PointerMath, PadReadsScreenFractionsFromTheStart) {
    UseScreen(800, 600, 100);
    Pad right(FingerFrom({400, 300}, {600, 450}));
    // 200 of 800 pixels across and 150 of 600 up both give 0.25, and Down is Vertical with its
    // sign turned.
    EXPECT_FLOAT_EQ(right.Horizontal(), 0.25f);
    EXPECT_FLOAT_EQ(right.Vertical(), 0.25f);
    EXPECT_FLOAT_EQ(right.Down(), -0.25f);
    EXPECT_FALSE(right.IsDown());

    // Exactly a tenth of the screen height down is still inside the dead zone.
    Pad tenth(FingerFrom({400, 300}, {400, 240}));
    EXPECT_FALSE(tenth.IsDown()) << tenth.Down();
    // 61 of 600 pixels is 0.1017, just past the limit.
    Pad beyond(FingerFrom({400, 300}, {400, 239}));
    EXPECT_TRUE(beyond.IsDown());
}

}  // namespace
