// Toasts on real time: 2 seconds fully visible, a 1-second fade, a newer toast taking over.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/ui/templates/toast_template.h"
#include "game/ui/toast.h"
#include "game_ui_fixture.h"

namespace {

class ToastTest : public gametest::GameUiTest {
protected:
    ToastTest() : toast(UiTemplates::BuildToast()) {}
    // Steps frames of `frame` real seconds until `seconds` have passed.
    void Wait(double seconds, float frame = 0.05f) {
        const double end = engine::Time::realtimeSinceStartup + seconds - 1e-6;
        while (engine::Time::realtimeSinceStartup < end) engine.Step(frame);
    }
    float Alpha() const { return toast.canvasGroup->alpha; }

    Toast& toast;
};

TEST_F(ToastTest, StaysTwoSecondsThenFadesOverOneOnRealTime) {
    engine::Time::timeScale = 0;  // a paused game still shows its toasts
    EXPECT_EQ(Toast::main, &toast);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    Toast::Show("Saved");
    EXPECT_EQ(toast.text->text, "Saved");
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Wait(1.95);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Wait(0.6);
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 0.7f);
    Wait(0.6);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(ToastTest, ASecondToastOneSecondLaterTakesOverAndRestartsTheTiming) {
    Toast::Show("first");
    Wait(1.0);
    Toast::Show("second");
    EXPECT_EQ(toast.text->text, "second");
    EXPECT_EQ(toast.toastId, 2u);
    // Past the first toast's fade, the second is still fully shown until 2 s after it came.
    Wait(1.95);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Wait(0.5);
    EXPECT_LT(Alpha(), 1);
    EXPECT_GT(Alpha(), 0);
    Wait(0.6);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(ToastTest, WithoutAToastInTheSceneAMessageGoesToTheLog) {
    engine::DestroyImmediate(toast.sceneObject());
    EXPECT_EQ(Toast::main, nullptr);
    Toast::Show("nobody listens");  // must not crash
}

}  // namespace
