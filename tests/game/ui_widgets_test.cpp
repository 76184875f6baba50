// The small widgets: the confirmation dialog, the progress bar and the drop-down holder.

#include <gtest/gtest.h>

#include "game/app/global_ui_stock.h"

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/blocker_controller.h"
#include "game/ui/confirm_dialog.h"
#include "game/ui/dropdown_holder.h"
#include "game/ui/progress_bar.h"
#include "game/ui/templates/blocker_layer_template.h"
#include "game/ui/templates/confirm_dialog_template.h"
#include "game/ui/templates/progress_bar_template.h"
#include "game/ui/windows_controller.h"
#include "game_ui_fixture.h"

using engine::SceneObject;
using engine::Vector2;

namespace {

// A window with no behaviour of its own. The fixture puts it on the Home screen and a test on
// Next, so that the stack has plain windows to open around the dialog.
class HomeWindow : public Window {
    ENGINE_COMPONENT(HomeWindow)
};

// Builds the blocker layer, the dialog template and a window stack with Home already open, so a
// dialog is always asked over an existing window. Tests call Ask first, since ButtonAt searches
// the dialog that Ask stores.
class ConfirmDialogTest : public gametest::GameUiTest {
protected:
    ConfirmDialogTest()
        : blocker(UiTemplates::BuildBlockerLayer()), stock(UiTemplates::BuildConfirmDialogTemplate()),
          wc(nullptr, canvas->transform(), &blocker) {
        // ConfirmDialog::Show is given no template, so the one to use is registered here before
        // any test asks a question.
        SceneObject::Create("UI stock").AddComponent<GlobalUIStock>().confirmDialog = &stock;
        SceneObject& home = SceneObject::Create("Home");
        home.AddComponent<engine::RectTransform>();
        home.AddComponent<HomeWindow>();
        home.SetActive(false);
        wc.Create(home);
    }

    // The centre of a button of the dialog on the screen (1920 × 1080 at scale 1).
    Vector2 ButtonAt(const std::string& label) {
        // Buttons are found by their visible text, which must match exactly. The question is a
        // text of the dialog too, so a question equal to a label could be found instead of the
        // button.
        for (auto* text : dialog->sceneObject().GetComponentsInChildren<engine::Text>())
            if (text->text == label) {
                // Corners 0 and 2 are diagonal, so their midpoint is the centre: (900, 500) and
                // (1020, 540) give (960, 520).
                auto corners = text->rectTransform().GetWorldCorners();
                return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
            }
        // FAIL() needs a void function, so the failure is only recorded here and the search still
        // returns a point.
        ADD_FAILURE() << "no button " << label;
        return {};
    }
    void Ask(bool withCancel) {
        dialog = withCancel ? ConfirmDialog::Show(wc, "Delete the creature?", [this] { answers.push_back("yes"); },
                                                  [this] { answers.push_back("no"); })
                            : ConfirmDialog::Show(wc, "Delete the creature?", [this] { answers.push_back("yes"); });
        ASSERT_NE(dialog, nullptr);
        // ButtonAt reads world corners, which mean nothing until a frame has placed the dialog.
        Steps(1);  // laid out
    }

    // Declared before wc, which takes its address in the constructor. Members are destroyed in
    // reverse, so the stack goes before the layer it points to.
    BlockerController blocker;
    SceneObject& stock;
    WindowsController wc;
    ConfirmDialog* dialog = nullptr;
    // Each callback appends one entry, so an action that ran twice or ran wrongly would show.
    std::vector<std::string> answers;
};

TEST_F(ConfirmDialogTest, ShowsTheQuestionOnTheLayerAndConfirms) {
    Ask(true);
    EXPECT_EQ(dialog->title->text, "Delete the creature?");
    EXPECT_TRUE(dialog->Popup());
    EXPECT_EQ(blocker.lastWindow.get(), dialog);
    Click(ButtonAt("OK"));
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(blocker.lastWindow.get(), nullptr);
}

TEST_F(ConfirmDialogTest, CancelRunsOnCancelOnlyWhenThereIsOne) {
    Ask(true);
    Click(ButtonAt("Cancel"));
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
    EXPECT_FALSE(dialog->IsOpen());

    Ask(false);  // the same dialog again, now without a cancel action
    Click(ButtonAt("Cancel"));
    // Still one "no": the cancel action of the first question must not survive on the reused
    // dialog, or there would be two.
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
    EXPECT_FALSE(dialog->IsOpen());
    // Home and one dialog. A third entry would mean that the second question had made a new
    // dialog.
    EXPECT_EQ(wc.leftWindows.size(), 2u);
}

TEST_F(ConfirmDialogTest, TheDialogClosesBeforeItsActionRuns) {
    // An action that asks again gets the dialog back open with the new question.
    Ask(false);
    ConfirmDialog* again = nullptr;
    // If the dialog closed after its action, that close would take away the question just asked.
    // The lambda captures locals by reference, so it may run only inside this test.
    dialog->onConfirm = [&] { again = ConfirmDialog::Show(wc, "Really delete it?", [&] { answers.push_back("yes"); }); };
    dialog->Confirm();
    ASSERT_EQ(again, dialog);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->title->text, "Really delete it?");
    EXPECT_EQ(wc.LastWindow(), dialog);
    EXPECT_EQ(blocker.lastWindow.get(), dialog);
    // The chain must be dialog, Home, nothing. Asking again from within the action must not leave
    // a second link or a loop.
    Window* home = dialog->owner.get();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->owner.get(), nullptr);

    // An action that opens a window puts it over the screen the dialog was asked on.
    SceneObject& next = SceneObject::Create("Next");
    next.AddComponent<engine::RectTransform>();
    next.AddComponent<HomeWindow>();
    next.SetActive(false);
    Window* opened = nullptr;
    dialog->onConfirm = [&] { opened = wc.Create(next); };
    dialog->Confirm();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(wc.LastWindow(), opened);
    // The owner is Home and not the dialog, because the dialog has left the stack by the time its
    // action creates the window.
    EXPECT_EQ(opened->owner.get(), home);
    EXPECT_TRUE(opened->IsOpen());
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(blocker.lastWindow.get(), nullptr);
}

class ProgressBarTest : public gametest::GameUiTest {};

TEST_F(ProgressBarTest, TheRightEdgeMovesInAsTheProgressFalls) {
    ProgressBar& bar = UiTemplates::BuildProgressBar(canvas->transform(), {800, 40});
    // Taken before any SetProgress call, since every expected width below is a share of it.
    const float full = bar.bar->rect().width;
    ASSERT_GT(full, 0);
    Steps(1);  // measured as it starts
    EXPECT_FLOAT_EQ(bar.width, full);
    struct Case {
        float progress, shown;
    };
    // Were the full width 800, 0.25 would show 200. Values outside 0 to 1 are clamped: 1.5 shows
    // the full bar and -1 an empty one. Going from 0 back to full also shows that the width comes
    // from the measured one, not from the current one.
    for (auto [progress, shown] : {Case{1, 1}, Case{0.25f, 0.25f}, Case{0, 0}, Case{1.5f, 1}, Case{-1, 0}}) {
        bar.SetProgress(progress);
        EXPECT_NEAR(bar.bar->rect().width, shown * full, 1e-3f) << progress;
    }
}

class DropdownHolderTest : public gametest::GameUiTest {};

TEST_F(DropdownHolderTest, PicksAtOnceAndOnEveryChange) {
    engine::Dropdown& dropdown = engine::DefaultControls::CreateDropdown(canvas->transform(), {});
    auto& holder = dropdown.sceneObject().AddComponent<DropdownHolder>();
    holder.dropdown = &dropdown;
    Steps(1);  // the holder starts listening
    std::vector<int> picks;
    holder.Begin([&](DropdownHolder& h) { picks.push_back(h.Id()); }, {"Newest", "Most liked", "Oldest"});
    EXPECT_EQ(dropdown.options.size(), 3u);
    dropdown.SetValue(2);
    dropdown.SetValue(2);  // no change, no pick
    // The 0 comes from Begin, which reports the first option at once, and the 2 from the first
    // SetValue.
    EXPECT_EQ(picks, (std::vector<int>{0, 2}));
}

}  // namespace
