// Window stacks: opening, closing, covering in full-screen mode, popups on the shared blocker
// layer, the back action, results and reuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/blocker_controller.h"
#include "game/ui/blocker_window.h"
#include "game/ui/templates/blocker_layer_template.h"
#include "game/ui/windows_controller.h"
#include "game_ui_fixture.h"

using engine::SceneObject;

namespace {

using Log = std::vector<std::string>;

// Writes each lifecycle call to a shared log as the call and the object's name, such as "open A".
// Its attributes are plain data, so this one class can play a screen, a popup or a loading window.
class TestWindow : public Window {
    ENGINE_COMPONENT(TestWindow)
    Attribute Attributes() const override { return attributes; }
    void OnCreate() override { Note("create"); }
    void OnOpen() override { Note("open"); }
    void OnSuspend() override { Note("suspend"); }
    void OnResume() override { Note("resume"); }
    void OnClose() override { Note("close"); }

    Attribute attributes = Attribute::None;
    // Not owned. While it is null, Note records nothing.
    Log* log = nullptr;
    int counter = 0;  // state a window keeps between openings

private:
    void Note(const std::string& what) {
        if (log) log->push_back(what + " " + sceneObject().name);
    }
};

// Gives each test templates and stacks that share one log and one blocker layer, so calls from
// different windows can be compared in order and two stacks can compete for the layer.
class WindowsTest : public gametest::GameUiTest {
protected:
    WindowsTest() : blocker(UiTemplates::BuildBlockerLayer()) {}

    // An inactive window template; its copies keep the name.
    SceneObject& Template(const std::string& name, Window::Attribute attributes = Window::Attribute::None) {
        SceneObject& o = SceneObject::Create(name);
        o.AddComponent<engine::RectTransform>().SetSizeDelta({600, 400});
        auto& w = o.AddComponent<TestWindow>();
        // Set on the template before a stack copies it, because the copy is what opens and it
        // takes over the attributes and the log pointer.
        w.attributes = attributes;
        w.log = &log;
        o.SetActive(false);
        return o;
    }
    // Makes a stack whose open and close events go into the same log as the windows' own calls,
    // marked with "event", so that a test can check how the two interleave.
    std::unique_ptr<WindowsController> Stack(bool fullscreen) {
        auto wc = std::make_unique<WindowsController>(this, canvas->transform(), &blocker, fullscreen);
        wc->SetEvents({[this](Window& w) { log.push_back("event open " + w.sceneObject().name); },
                       [this](Window& w) { log.push_back("event close " + w.sceneObject().name); }});
        return wc;
    }
    // Only for windows made from Template: for another type the cast gives null, which must not be
    // dereferenced.
    static TestWindow& As(Window* w) { return *dynamic_cast<TestWindow*>(w); }
    engine::Transform* ParentOf(Window* w) { return w->transform().parent(); }
    bool LayerShown() const { return blocker.blocker->sceneObject().activeSelf(); }
    // The names on the stack from the top down through the owners, at most `limit` + 1, so that
    // a cycle of owners shows as a chain that is too long instead of a walk that never ends.
    static Log Chain(const WindowsController& wc, std::size_t limit = 8) {
        Log chain;
        // With the limit of 8, a cycle such as A, B, A stops after 9 names, and the comparison
        // then fails with the names printed.
        for (Window* w = wc.LastWindow(); w && chain.size() <= limit; w = w->owner.get())
            chain.push_back(w->sceneObject().name);
        return chain;
    }

    Log log;
    BlockerController blocker;
};

TEST_F(WindowsTest, FullscreenOpeningHidesTheWindowBelowAndClosingShowsItAgain) {
    auto wc = Stack(true);
    SceneObject &a = Template("A"), &b = Template("B");
    Window* first = wc->Create(a);
    Window* second = wc->Create(b);
    EXPECT_FALSE(first->IsOpen());
    EXPECT_TRUE(second->IsOpen());
    // The hidden window stays on the stack as the owner of the new one, which is how closing finds
    // its way back.
    EXPECT_EQ(second->owner.get(), first);
    wc->CloseLastOne();
    EXPECT_TRUE(first->IsOpen());
    EXPECT_FALSE(second->IsOpen());
    EXPECT_EQ(wc->LastWindow(), first);
    // B is created before A is suspended, and A is suspended before B opens. On the way back B is
    // fully closed before A resumes. A returns with "resume" and not a second "open", yet the
    // stack's open event is sent for it again.
    EXPECT_EQ(log, (Log{"create A", "open A", "event open A", "create B", "suspend A", "open B", "event open B",
                        "close B", "event close B", "resume A", "event open A"}));
}

TEST_F(WindowsTest, WithoutFullscreenTheWindowBelowStaysShown) {
    auto wc = Stack(false);
    Window* first = wc->Create(Template("A"));
    wc->Create(Template("B"));
    EXPECT_TRUE(first->IsOpen());
    wc->CloseLastOne();
    EXPECT_TRUE(first->IsOpen());
    EXPECT_EQ(log.back(), "event close B");  // no resume without full-screen mode
}

TEST_F(WindowsTest, APopupOverAPopupShareTheLayerAndCloseInTurn) {
    auto wc = Stack(true);
    Window* base = wc->Create(Template("Base"));
    Window* p1 = wc->Create(Template("P1", Window::Attribute::Popup));
    Window* p2 = wc->Create(Template("P2", Window::Attribute::Popup));
    engine::Transform* layer = &blocker.blocker->transform();
    EXPECT_TRUE(LayerShown());
    EXPECT_EQ(ParentOf(p1), layer);
    EXPECT_EQ(ParentOf(p2), layer);
    EXPECT_EQ(layer->children().back(), &p2->transform());  // drawn on top
    EXPECT_EQ(blocker.lastWindow.get(), p2);
    // Counts the popups waiting under the top one: here only P1. Base is not a popup and does not
    // count.
    EXPECT_EQ(blocker.coversAmount, 1);

    wc->CloseLastOne();
    EXPECT_TRUE(LayerShown());
    EXPECT_EQ(blocker.lastWindow.get(), p1);
    EXPECT_EQ(blocker.coversAmount, 0);
    // A closed popup moves from the layer back to the canvas, so the layer holds only popups that
    // are still open.
    EXPECT_EQ(ParentOf(p2), &canvas->transform());
    EXPECT_TRUE(p1->IsOpen());

    wc->CloseLastOne();
    EXPECT_FALSE(LayerShown());
    EXPECT_EQ(blocker.lastWindow.get(), nullptr);
    EXPECT_EQ(ParentOf(p1), &canvas->transform());
    EXPECT_EQ(wc->LastWindow(), base);
}

TEST_F(WindowsTest, APopupClosedWhileCoveredNeverComesBackOnTheLayer) {
    // A loading popup of one stack finishes while a dialog of another stack covers it.
    auto screens = Stack(true);
    auto dialogs = Stack(false);
    screens->Create(Template("Base"));
    Window* loading = screens->Create(Template("Loading", Window::Attribute::Popup | Window::Attribute::NonCancellable));
    Window* dialog = dialogs->Create(Template("Dialog", Window::Attribute::Popup));
    // Closes the loading popup although it is neither cancellable nor on top of the layer. The
    // layer must stay with the dialog of the other stack.
    screens->CloseStackedWindows();
    EXPECT_EQ(blocker.lastWindow.get(), dialog);
    // The loading popup must also leave the waiting ones, or closing the dialog would bring it
    // back.
    EXPECT_EQ(blocker.coversAmount, 0);
    EXPECT_EQ(ParentOf(loading), &canvas->transform());
    screens->Close(*loading);  // closed again: nothing changes
    EXPECT_EQ(blocker.lastWindow.get(), dialog);

    dialogs->CloseLastOne();
    EXPECT_FALSE(LayerShown());
    EXPECT_EQ(blocker.lastWindow.get(), nullptr);
}

TEST_F(WindowsTest, TheLayerCatchesClicksMeantForTheScreenBelow) {
    auto wc = Stack(false);
    SceneObject& screen = Template("Screen");
    auto& button = engine::DefaultControls::CreateButton(screen.transform(), "Press");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    wc->Create(screen);
    const engine::Vector2 centre{960, 540};
    Click(centre);
    // The baseline: without a first click that reaches the button, an unchanged count later would
    // prove nothing.
    ASSERT_EQ(clicks, 1);

    SceneObject& popup = Template("Popup", Window::Attribute::Popup);
    // With the popup moved off the button, only the layer itself can stop the next click. The
    // position is set before Create so that the copy has it.
    popup.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 400});  // away from the button
    wc->Create(popup);
    Click(centre);
    EXPECT_EQ(clicks, 1);
    // The layer's own back action closes the popup on it, after which clicks reach the screen
    // again.
    blocker.blocker->Return();
    Click(centre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WindowsTest, TheBackActionNeverClosesTheFirstWindow) {
    auto wc = Stack(true);
    EXPECT_TRUE(wc->IsEmpty());
    wc->TryCloseLastOne();  // nothing to close
    Window* first = wc->Create(Template("First"));
    EXPECT_TRUE(wc->IsAlmostEmpty());
    // A single window is never returnable, so Return leaves it open. From two windows on, the top
    // one can go.
    EXPECT_FALSE(wc->IsReturnable());
    wc->Return();
    EXPECT_TRUE(first->IsOpen());
    EXPECT_EQ(wc->LastWindow(), first);

    wc->Create(Template("Second"));
    EXPECT_TRUE(wc->IsReturnable());
    wc->Return();
    EXPECT_EQ(wc->LastWindow(), first);
    EXPECT_TRUE(wc->IsAlmostEmpty());
}

TEST_F(WindowsTest, ALoadingWindowIgnoresTheBackActionButStackedWindowsClose) {
    auto wc = Stack(true);
    Window* first = wc->Create(Template("First"));
    wc->Create(Template("Menu"));
    Window* loading = wc->Create(Template("Loading", Window::Attribute::Popup | Window::Attribute::NonCancellable));
    EXPECT_FALSE(loading->IsCancellable());
    EXPECT_TRUE(loading->Popup());
    // Three windows are on the stack, so it is the NonCancellable attribute and not the depth that
    // makes both calls do nothing.
    wc->CloseLastOne();
    wc->Return();
    EXPECT_TRUE(loading->IsOpen());
    EXPECT_EQ(wc->LastWindow(), loading);

    // Ignores NonCancellable and closes everything above the bottom window.
    wc->CloseStackedWindows();
    EXPECT_EQ(wc->LastWindow(), first);
    EXPECT_TRUE(first->IsOpen());
    EXPECT_FALSE(loading->IsOpen());
    EXPECT_FALSE(LayerShown());
}

TEST_F(WindowsTest, WindowsAreMadeOnceAndKeepTheirState) {
    auto wc = Stack(true);
    // Templates are kept in variables because the stack finds a window again by its template
    // object, not by name. A second Template("Options") would give a second window.
    SceneObject& home = Template("Home");
    SceneObject& options = Template("Options");
    wc->Create(home);
    auto& o = As(wc->Create(options));
    o.counter = 5;
    wc->Return();
    auto& again = As(wc->Create(options));
    EXPECT_EQ(&again, &o);
    EXPECT_EQ(again.counter, 5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "create Options"), 1);
    EXPECT_EQ(wc->leftWindows.size(), 2u);
    // Opening the top window again changes nothing.
    EXPECT_EQ(wc->Create(options), &o);
    // Pushing the top window onto itself would make it its own owner, so the owner must still be
    // Home.
    EXPECT_EQ(o.owner.get(), wc->leftWindows.at(&home).get());
}

TEST_F(WindowsTest, AResultGoesToTheCallbackOnceAndClosesTheWindow) {
    auto wc = Stack(true);
    wc->Create(Template("Home"));
    SceneObject& question = Template("Question");
    std::vector<int> results;
    // any_cast throws if the result is not an int, so the callback and Quit must agree on the
    // type.
    Window* w = wc->Create(question, [&](std::any value) { results.push_back(std::any_cast<int>(value)); });
    w->Quit(std::any(42));
    EXPECT_EQ(results, std::vector<int>{42});
    EXPECT_FALSE(w->IsOpen());
    EXPECT_TRUE(wc->callbacks.empty());

    // Closed without a result, the callback is dropped: a later result finds none.
    wc->Create(question, [&](std::any value) { results.push_back(std::any_cast<int>(value)); });
    wc->CloseLastOne();
    // Open takes no callback, unlike Create. The 7 would reach the results only if the callback of
    // the closed opening had been kept.
    wc->Open(*w);
    w->Quit(std::any(7));
    EXPECT_EQ(results, std::vector<int>{42});
}

TEST_F(WindowsTest, ReplacingAndClosingAChain) {
    auto wc = Stack(true);
    Window* home = wc->Create(Template("Home"));
    Window* list = wc->Create(Template("List"));
    SceneObject& detail = Template("Detail");
    // Detail takes the place of List: the chain goes from List, Home to Detail, Home, and Home is
    // the owner of both in turn.
    wc->ReplaceLastOne(detail);
    Window* shown = wc->LastWindow();
    EXPECT_EQ(shown->sceneObject().name, "Detail");
    EXPECT_EQ(shown->owner.get(), home);
    EXPECT_FALSE(list->IsOpen());

    wc->Replace(*shown, *list);
    EXPECT_EQ(wc->LastWindow(), list);
    EXPECT_EQ(list->owner.get(), home);

    // Closes the given window and all its owners, including the bottom one that the back action
    // never closes.
    wc->CloseAllPrevious(*list);
    EXPECT_TRUE(wc->IsEmpty());
    EXPECT_FALSE(home->IsOpen());
}

TEST_F(WindowsTest, OpeningAWindowBelowTheTopBringsItUpWithoutACycle) {
    auto wc = Stack(true);
    Window* home = wc->Create(Template("Home"));
    Window* list = wc->Create(Template("List"));
    Window* detail = wc->Create(Template("Detail"));
    // The chain is Detail, List, Home before this. List has to be taken out first, linking Detail
    // to Home, and only then put on top. Just setting List's owner to Detail would leave Detail
    // and List owning each other.
    wc->Open(*list);
    ASSERT_EQ(Chain(*wc), (Log{"List", "Detail", "Home"}));
    EXPECT_TRUE(list->IsOpen());
    EXPECT_FALSE(detail->IsOpen());  // covered in full-screen mode

    wc->CloseStackedWindows();
    EXPECT_EQ(Chain(*wc), Log{"Home"});
    EXPECT_TRUE(home->IsOpen());
    EXPECT_FALSE(list->IsOpen());
    EXPECT_FALSE(detail->IsOpen());
}

TEST_F(WindowsTest, APopupBroughtUpAgainIsShownOnTopOfTheLayer) {
    auto wc = Stack(false);
    wc->Create(Template("Home"));
    Window* p1 = wc->Create(Template("P1", Window::Attribute::Popup));
    Window* p2 = wc->Create(Template("P2", Window::Attribute::Popup));
    wc->Open(*p1);
    ASSERT_EQ(Chain(*wc), (Log{"P1", "P2", "Home"}));
    EXPECT_EQ(blocker.lastWindow.get(), p1);
    // P1 waited under P2 and now they swap. A count of 2 would mean that P1's old waiting entry
    // was left behind. The assertion is fatal because the next check reads the last waiting
    // window, which must exist.
    ASSERT_EQ(blocker.coversAmount, 1);
    EXPECT_EQ(blocker.windows.back().get(), p2);
    EXPECT_EQ(blocker.blocker->transform().children().back(), &p1->transform());

    wc->CloseAllPrevious(*p1);
    EXPECT_TRUE(wc->IsEmpty());
    EXPECT_FALSE(LayerShown());
    EXPECT_EQ(blocker.coversAmount, 0);
}

TEST_F(WindowsTest, ClosingAClosedWindowAgainChangesNothing) {
    // A request's loading window was closed with the stacked windows, the player moved on, and
    // then the finished request closes its loading window once more.
    auto wc = Stack(true);
    Window* home = wc->Create(Template("Home"));
    Window* search = wc->Create(Template("Search"));
    Window* loading = wc->Create(Template("Loading", Window::Attribute::Popup | Window::Attribute::NonCancellable));
    // Closes Loading and Search, so only Home is left for Options to open over.
    wc->CloseStackedWindows();
    Window* options = wc->Create(Template("Options"));
    // Emptied so that the last check sees only what the repeated close does: it must cause neither
    // a window call nor an event.
    log.clear();
    wc->Close(*loading);
    EXPECT_EQ(Chain(*wc), (Log{"Options", "Home"}));
    EXPECT_TRUE(options->IsOpen());
    EXPECT_FALSE(search->IsOpen());
    EXPECT_FALSE(home->IsOpen());
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowsTest, ClosingAWindowBelowTheTopLeavesTheWindowsAboveInPlace) {
    auto wc = Stack(true);
    Window* home = wc->Create(Template("Home"));
    Window* loading = wc->Create(Template("Loading", Window::Attribute::Popup | Window::Attribute::NonCancellable));
    Window* dialog = wc->Create(Template("Dialog", Window::Attribute::Popup));
    wc->Close(*loading);
    // Dialog was opened over Loading, so closing Loading must hand its own owner, Home, to Dialog.
    // Otherwise the chain would still run through a closed window.
    EXPECT_EQ(Chain(*wc), (Log{"Dialog", "Home"}));
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_FALSE(home->IsOpen());  // still covered by the dialog
    EXPECT_EQ(blocker.lastWindow.get(), dialog);
    EXPECT_EQ(blocker.coversAmount, 0);

    // With Loading already gone, closing Dialog leads straight to Home, which is shown again, and
    // no popup keeps the layer up.
    wc->Return();
    EXPECT_EQ(Chain(*wc), Log{"Home"});
    EXPECT_TRUE(home->IsOpen());
    EXPECT_FALSE(LayerShown());
}

TEST_F(WindowsTest, DisposeDestroysEveryWindowAndLetsGoOfTheLayer) {
    auto wc = Stack(true);
    // Held by Ref and not by raw pointer, because the checks come after the windows are destroyed:
    // a Ref then tests false, while a raw pointer would dangle.
    engine::Ref<Window> home = wc->Create(Template("Home"));
    engine::Ref<Window> popup = wc->Create(Template("Popup", Window::Attribute::Popup));
    wc->Dispose();
    // Runs a frame before the checks, so that destruction put off to the end of a frame is done as
    // well.
    Steps(1);
    EXPECT_FALSE(home);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(LayerShown());
    EXPECT_TRUE(wc->IsEmpty());
}

}  // namespace
