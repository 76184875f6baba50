// The UI-framework test scene driven with the mouse and the back key: screens, popups on the
// blocker, the confirmation dialog, the toast and the paged grid.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/ui_framework_test_scene.h"
#include "game/ui/blocker_controller.h"
#include "game/ui/templates/icon_image.h"
#include "game/ui/toast.h"
#include "game/ui/windows_controller.h"
#include "game_ui_fixture.h"

using Scenes::UiFrameworkTest::Controller;
using Scenes::UiFrameworkTest::Piece;

namespace {

// Loads the scene anew for each test and drives it through simulated clicks and keys, then checks
// the controller and the objects in the world.
class UiFrameworkSceneTest : public gametest::GameUiTest {
protected:
    UiFrameworkSceneTest() {
        engine.world().DestroyImmediate(canvas->sceneObject());  // the scene brings its own
        Scenes::UiFrameworkTest::Register(engine.scenes());
        engine.scenes().Load(Scenes::UiFrameworkTest::sceneName);
        // The scene gets two frames before its controller is looked up. If the lookup fails the
        // pointer is null, which the first test asserts against.
        Steps(2);
        controller = engine.world().FindObjectOfType<Controller>();
    }
    // Clicks the shown control whose label reads `label`.
    void Press(const std::string& label) {
        for (auto* text : engine.world().FindObjectsOfType<engine::Text>())
            if (text->text == label) {
                // Corners 0 and 2 are diagonally opposite, so their average is the centre: (100,
                // 50) and (300, 90) give (200, 70).
                auto c = text->rectTransform().GetWorldCorners();
                Click({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
                // Leaves at the first match. The click may open or close windows, so the list of
                // found texts is not used after it.
                return;
            }
        // Records a failure without ending the test, so the checks after a missed press still run
        // and may fail as well.
        ADD_FAILURE() << "no control labelled " << label;
    }
    // Clicks the shown control that carries the icon.
    void Press(UiTemplates::IconKind kind) {
        for (auto* icon : engine.world().FindObjectsOfType<UiTemplates::IconImage>())
            if (icon->kind == kind) {
                auto c = icon->rectTransform().GetWorldCorners();
                Click({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
                return;
            }
        ADD_FAILURE() << "no control with the icon " << UiTemplates::IconName(kind);
    }
    void Escape() {
        engine::InputScript s;
        s.Frame().KeyPress(engine::KeyCode::Escape);
        Run(std::move(s));
    }
    std::string Top(WindowsController& wc) const { return wc.LastWindow() ? wc.LastWindow()->sceneObject().name : "none"; }
    // False both for an object that does not exist and for one that is hidden, itself or through a
    // parent.
    bool Shown(const std::string& name) {
        engine::SceneObject* o = engine.world().Find(name);
        return o && o->activeInHierarchy();
    }
    // Takes the first text with a slash in it, so it relies on no other label in view containing
    // one.
    std::string PageLabel() {
        for (auto* text : engine.world().FindObjectsOfType<engine::Text>())
            if (text->text.find('/') != std::string::npos) return text->text;
        return "";
    }

    Controller* controller = nullptr;
};

TEST_F(UiFrameworkSceneTest, ScreensHideWhatTheyCoverAndTheBackKeyReturns) {
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(engine.scenes().activeName(), "ui-framework-test");
    EXPECT_EQ(Top(*controller->windowsController), "Home Window");
    Press("Second window");
    EXPECT_EQ(Top(*controller->windowsController), "Second Window");
    EXPECT_FALSE(Shown("Home Window"));
    Escape();
    EXPECT_TRUE(Shown("Home Window"));
    // Only the first window is left, and the back key must not close it.
    Escape();  // the first window stays
    EXPECT_TRUE(Shown("Home Window"));
    // Opening the second window counted once; the two presses of the back key added nothing.
    EXPECT_EQ(controller->ExploredCount(), 1);
}

TEST_F(UiFrameworkSceneTest, APopupOverAPopupOnTheBlocker) {
    Press("Popup");
    Press("Another popup");
    BlockerController& blocker = *controller->blockerController;
    EXPECT_EQ(blocker.lastWindow->sceneObject().name, "Popup Over Popup");
    // Two popups are open but the count is 1, not 2.
    EXPECT_EQ(blocker.coversAmount, 1);
    EXPECT_TRUE(Shown("Home Window"));  // popups leave the screen below in view
    Escape();
    EXPECT_EQ(blocker.lastWindow->sceneObject().name, "Popup");
    Press("Close");
    EXPECT_FALSE(blocker.lastWindow);
    EXPECT_TRUE(controller->popups->IsEmpty());
    // The blocker goes away with the last popup. If it stayed, it would lie over the home window.
    EXPECT_FALSE(Shown("Blocker"));
}

TEST_F(UiFrameworkSceneTest, TheConfirmationDialogAndTheToast) {
    Press("Toast");
    ASSERT_NE(Toast::main, nullptr);
    EXPECT_FLOAT_EQ(Toast::main->canvasGroup->alpha, 1);
    Press("Confirm");
    EXPECT_EQ(Top(*controller->popups), "Confirm Dialog");
    EXPECT_EQ(controller->ExploredCount(), 2);
    Press("OK");
    // The two presses before had raised the count to 2, and confirming sets it back to 0.
    EXPECT_EQ(controller->ExploredCount(), 0);
    EXPECT_EQ(Toast::main->text->text, "Exploration started again");
    EXPECT_TRUE(controller->popups->IsEmpty());
}

TEST_F(UiFrameworkSceneTest, ThePagedGridLoadsItsItemsInBatches) {
    Press("Paged grid");
    // The question mark stands for a total that is not known while more items may still come.
    EXPECT_EQ(PageLabel(), "1/?");
    Press(UiTemplates::IconKind::Next);
    EXPECT_EQ(PageLabel(), "2/?");
    Press(UiTemplates::IconKind::Next);
    // The third page brings the last batch, so the total replaces the question mark.
    EXPECT_EQ(PageLabel(), "3/3");
    int cards = 0;
    for (auto* t : engine.world().FindObjectsOfType<engine::Text>())
        if (t->text.rfind("Item ", 0) == 0) ++cards;
    // 23 items at 8 to a page leave 23 - 16 = 7. The cards of the earlier pages must not be among
    // the texts found, or the count would be higher.
    EXPECT_EQ(cards, 7);  // items 17 to 23 on the last page
    Press("Back");
    EXPECT_EQ(Top(*controller->windowsController), "Home Window");
}

}  // namespace
