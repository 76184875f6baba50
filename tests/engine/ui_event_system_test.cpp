/*
 * Drives the UI event system with a scripted mouse and fingers and checks what is hit, which
 * handlers run and in which order. Tests build controls under the fixture's canvas and step the
 * engine; MoveTo, Press and Release then play one frame each, and Click plays two. Results are
 * read from click counters, control states, RaycastAll and the shared journal, into which
 * recorders on several objects write, so that the order between objects shows. At(x, y) turns
 * offsets from the canvas centre into screen points, so coordinates can be compared with element
 * positions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using enginetest::Journal;
using enginetest::UiTest;

namespace {

// Writes every pointer event it receives to the journal as "<name>:<event>".
class PointerRecorder : public Behaviour,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
    ENGINE_COMPONENT(PointerRecorder)
    void OnPointerEnter(PointerEventData& e) override { Log("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Log("exit", e); }
    void OnPointerDown(PointerEventData& e) override { Log("down", e); }
    void OnPointerUp(PointerEventData& e) override { Log("up", e); }
    void OnPointerClick(PointerEventData& e) override { Log("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Log("beginDrag", e); }
    void OnDrag(PointerEventData& e) override { Log("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Log("endDrag", e); }

private:
    void Log(const char* what, const PointerEventData&) { Journal().push_back(name() + ":" + what); }
};

using Lines = std::vector<std::string>;

Image& Box(Transform& parent, const char* name, Vector2 position, Vector2 size = {200, 200}) {
    Image& image = DefaultControls::CreateImage(parent, name, Color::white, size);
    image.rectTransform().SetAnchoredPosition(position);
    return image;
}

}  // namespace

TEST_F(UiTest, TopmostElementWinsTheClick) {
    Button& below = DefaultControls::CreateButton(root(), "below", {300, 100});
    Button& above = DefaultControls::CreateButton(root(), "above", {300, 100});
    above.transform().SetLocalPosition({100, 0, 0});
    int belowClicks = 0, aboveClicks = 0;
    below.onClick.AddListener([&] { ++belowClicks; });
    above.onClick.AddListener([&] { ++aboveClicks; });
    engine.Step();

    // Where they overlap the later sibling is hit first; the labels are no targets.
    auto hits = events().RaycastAll(At(50, 0));
    // below spans x from -150 to 150 and above from -50 to 250, so 50 lies in both.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.get(), &above.sceneObject());
    EXPECT_EQ(hits[1].object.get(), &below.sceneObject());
    EXPECT_GT(hits[0].depth, hits[1].depth);

    Click(At(50, 0));
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);
    Click(At(-120, 0));
    EXPECT_EQ(belowClicks, 1);
    EXPECT_FALSE(events().IsPointerOverUi(At(600, 300)));
}

TEST_F(UiTest, RaycastTargetOffLetsThePointerThrough) {
    Button& button = DefaultControls::CreateButton(root(), "button", {300, 100});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Image& cover = Box(root(), "cover", {0, 0}, {400, 200});
    cover.color = Color(0, 0, 0, 0);  // invisible, yet it catches the pointer
    engine.Step();

    Click(At(0, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events().RaycastAll(At(0, 0)).front().object.get(), &cover.sceneObject());

    cover.raycastTarget = false;
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);
    auto hits = events().RaycastAll(At(0, 0));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object.get(), &button.sceneObject());
}

TEST_F(UiTest, FadingGroupsDecideWhetherPointersPassAndControlsWork) {
    struct Case {
        const char* what;
        float alpha;
        bool blocksRaycasts, interactable;
        bool coverHit;  // the covering panel is the topmost hit
        int clicks;     // clicks reaching the button beneath
    };
    // The three rows together show that blocksRaycasts alone decides whether the panel is hit:
    // alpha 0 still blocks, and so does a group that is not interactable.
    const Case cases[] = {
        {"a toast that lets pointers through", 1.0f, false, true, false, 1},
        {"a faded-out blocker still blocks", 0.0f, true, true, true, 0},
        {"a visible blocker blocks", 1.0f, true, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Button& button = DefaultControls::CreateButton(root(), "button", {300, 100});
        int clicks = 0;
        button.onClick.AddListener([&] { ++clicks; });
        Image& cover = Box(root(), "cover", {0, 0}, {600, 300});
        auto& group = cover.sceneObject().AddComponent<CanvasGroup>();
        group.alpha = c.alpha;
        group.blocksRaycasts = c.blocksRaycasts;
        group.interactable = c.interactable;
        engine.Step();
        auto hits = events().RaycastAll(At(0, 0));
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().object.get() == &cover.sceneObject(), c.coverHit);
        Click(At(0, 0));
        EXPECT_EQ(clicks, c.clicks);
        // The fixture and its canvas live through all rows, so both elements must go before the
        // next one. The button's listener also holds a reference to clicks, which ends with this
        // pass of the loop.
        DestroyImmediate(button.sceneObject());
        DestroyImmediate(cover.sceneObject());
    }
}

TEST_F(UiTest, NonInteractableGroupDisablesControlsInside) {
    auto& panel = DefaultControls::CreateRect(root(), "panel", {800, 400});
    auto& group = panel.sceneObject().AddComponent<CanvasGroup>();
    Button& button = DefaultControls::CreateButton(panel.transform(), "button");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    group.interactable = false;
    engine.Step();
    EXPECT_EQ(button.currentState(), Selectable::State::Disabled);
    EXPECT_EQ(button.targetGraphic->tint(), button.colors.disabledColor);
    Click(At(0, 0));
    EXPECT_EQ(clicks, 0) << "still hit (it blocks), but it does not act";
    EXPECT_TRUE(events().IsPointerOverUi(At(0, 0)));

    // A group that ignores its parents decides alone.
    auto& inner = button.sceneObject().AddComponent<CanvasGroup>();
    // With this set the search for group settings stops at the button's own group, so the panel's
    // interactable = false no longer counts.
    inner.ignoreParentGroups = true;
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);

    group.interactable = true;
    group.blocksRaycasts = false;
    inner.ignoreParentGroups = false;
    // Asked without a step in between, so the answer must come from the groups' present settings.
    // The inner group follows its parent again and takes over blocksRaycasts = false from it.
    EXPECT_FALSE(events().IsPointerOverUi(At(0, 0)));
}

TEST_F(UiTest, InactiveDisabledAndMaskedElementsAreNotHit) {
    Image& a = Box(root(), "a", {0, 0});
    engine.Step();
    EXPECT_TRUE(events().IsPointerOverUi(At(0, 0)));
    a.SetEnabled(false);
    EXPECT_FALSE(events().IsPointerOverUi(At(0, 0)));
    a.SetEnabled(true);
    a.sceneObject().SetActive(false);
    EXPECT_FALSE(events().IsPointerOverUi(At(0, 0)));

    // A list item scrolled out of its viewport cannot be touched there.
    auto& viewport = DefaultControls::CreateRect(root(), "viewport", {200, 200});
    viewport.sceneObject().AddComponent<RectMask>();
    // The item spans x from 50 to 250 and the viewport ends at 100: 80 is in the part that shows,
    // 200 in the part cut off. The viewport has no graphic of its own, so it adds no hit.
    Image& item = Box(viewport.transform(), "item", {150, 0}, {200, 100});
    auto hits = events().RaycastAll(At(80, 0));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object.get(), &item.sceneObject());
    EXPECT_FALSE(events().IsPointerOverUi(At(200, 0)));

    // A turned element is hit by its own shape, not by its bounding box.
    Image& diamond = Box(root(), "diamond", {-600, 0}, {100, 100});
    diamond.transform().SetLocalEulerAngles({0, 0, 45});
    // Half the diagonal is about 70.7, and a point is inside while |dx| + |dy| stays below it: 0 +
    // 65 is in, 40 + 40 is out. The unturned square, 50 to each side, would give the opposite
    // answer to both.
    EXPECT_TRUE(events().IsPointerOverUi(At(-600, 65)));
    EXPECT_FALSE(events().IsPointerOverUi(At(-560, 40)));
}

TEST_F(UiTest, PointerEventsFollowThePointer) {
    Image& panel = Box(root(), "panel", {0, 0}, {800, 400});
    panel.sceneObject().AddComponent<PointerRecorder>();
    Image& a = Box(panel.transform(), "a", {-200, 0});
    a.sceneObject().AddComponent<PointerRecorder>();
    Image& b = Box(panel.transform(), "b", {200, 0});
    b.sceneObject().AddComponent<PointerRecorder>();
    engine.Step();

    // a covers x from -300 to -100, b from 100 to 300, and the panel lies behind both.
    MoveTo(At(-200, 0));
    EXPECT_EQ(Journal(), (Lines{"a:enter", "panel:enter"})) << "the element, then the objects above it";
    Journal().clear();
    Click(At(-200, 0));
    EXPECT_EQ(Journal(), (Lines{"a:down", "a:up", "a:click"}));
    Journal().clear();

    // Pressed on a, released on b: up goes to a, no click to either.
    Press(At(-200, 0));
    MoveTo(At(-190, 0));
    // The release frame also carries the jump from -190 to 200. Exit and enter are sent before up
    // and endDrag, and no further drag is sent. The panel logs nothing, since the pointer stays on
    // its children throughout.
    Release(At(200, 0));
    EXPECT_EQ(Journal(), (Lines{"a:down", "a:beginDrag", "a:drag", "a:exit", "b:enter", "a:up", "a:endDrag"}));
    Journal().clear();

    MoveTo(At(600, 0));
    EXPECT_EQ(Journal(), (Lines{"b:exit", "panel:exit"}));
}

TEST_F(UiTest, DragsBeginPastTheThresholdAndEndOnRelease) {
    Image& handle = Box(root(), "handle", {0, 0});
    handle.sceneObject().AddComponent<PointerRecorder>();
    engine.Step();
    Press(At(0, 0));
    MoveTo(At(5, 0));
    EXPECT_EQ(Journal(), (Lines{"handle:enter", "handle:down"})) << "5 pixels are below the threshold";
    // 15 pixels from the press is past the threshold, and the same frame sends both beginDrag and
    // the first drag.
    MoveTo(At(15, 0));
    MoveTo(At(15, 0));  // no movement: no drag event
    MoveTo(At(30, 0));
    Release(At(30, 0));
    // A drag does not cancel the click here, because the object that is dragged is also the one
    // that was pressed and released on.
    EXPECT_EQ(Journal(), (Lines{"handle:enter", "handle:down", "handle:beginDrag", "handle:drag", "handle:drag",
                                "handle:up", "handle:click", "handle:endDrag"}));
    const PointerEventData* data = events().pointerData(UiPointerState::mouseId);
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->pressed);
    EXPECT_EQ(data->pressPosition, At(0, 0));
}

TEST_F(UiTest, DragTakenByAParentCancelsTheClick) {
    // A list that scrolls by dragging, with a button on it.
    Image& list = Box(root(), "list", {0, 0}, {600, 600});
    list.sceneObject().AddComponent<PointerRecorder>();
    Button& button = DefaultControls::CreateButton(list.transform(), "item");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    engine.Step();
    Press(At(0, 0));
    EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
    // The button does not handle drags, so the list above it in the tree takes this one, and the
    // button loses its press.
    MoveTo(At(0, 40));
    Release(At(0, 40));
    EXPECT_EQ(clicks, 0);
    // No down, up or click for the list: the button handled the press, and taking over the drag
    // does not make the list the pressed object.
    EXPECT_EQ(Journal(), (Lines{"list:enter", "list:beginDrag", "list:drag", "list:endDrag"}));
    EXPECT_NE(button.currentState(), Selectable::State::Pressed);
}

TEST_F(UiTest, AnItemReactsWhilePressedOnIt) {
    // An upgrade list item that starts dragging a new part as soon as a held pointer is on it:
    // pressed on it directly, or pressed beside it and slid onto it.
    Image& panel = Box(root(), "panel", {0, 0}, {800, 400});
    Image& item = Box(panel.transform(), "item", {200, 0});
    auto& trigger = item.sceneObject().AddComponent<EventTrigger>();
    std::vector<Vector2> started;
    trigger.onPointerDown.AddListener([&](PointerEventData& e) { started.push_back(e.position); });
    trigger.onPointerEnter.AddListener([&](PointerEventData& e) {
        if (e.pressed) started.push_back(e.position);
    });
    engine.Step();

    MoveTo(At(200, 0));
    EXPECT_TRUE(started.empty()) << "hovering is not pressing";
    Press(At(200, 0));
    ASSERT_EQ(started.size(), 1u);
    Release(At(200, 0));

    MoveTo(At(-200, 0));
    Press(At(-200, 0));
    // The item starts at x = 100, so 0 is still the bare panel and 180 is the first point on the
    // item.
    MoveTo(At(0, 0));
    EXPECT_EQ(started.size(), 1u);
    MoveTo(At(180, 0));
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], At(180, 0));
    const PointerEventData* data = events().pointerData(UiPointerState::mouseId);
    EXPECT_EQ(data->rawPointerPress.get(), &panel.sceneObject()) << "the press still belongs to where it began";
}

TEST_F(UiTest, FingersArePointersOfTheirOwn) {
    Button& left = DefaultControls::CreateButton(root(), "left");
    left.transform().SetLocalPosition({-400, 0, 0});
    Button& right = DefaultControls::CreateButton(root(), "right");
    right.transform().SetLocalPosition({400, 0, 0});
    int leftClicks = 0, rightClicks = 0;
    left.onClick.AddListener([&] { ++leftClicks; });
    right.onClick.AddListener([&] { ++rightClicks; });
    engine.Step();

    // began, ended and cancelled mark the one frame in which they happen. With all three false the
    // finger is merely held, as finger 1 is in the second frame.
    auto touch = [](int id, Vector2 p, bool began, bool ended, bool cancelled = false) {
        UiPointerState s;
        s.id = id;
        s.isTouch = true;
        s.position = p;
        s.pressed = began;
        s.held = !ended && !cancelled;
        s.released = ended;
        s.cancelled = cancelled;
        return s;
    };
    Frame({{touch(0, At(-400, 0), true, false), touch(1, At(400, 0), true, false)}, {}, {}});
    EXPECT_EQ(left.currentState(), Selectable::State::Pressed);
    EXPECT_EQ(right.currentState(), Selectable::State::Pressed);
    // Finger 0 lifts; finger 1 vanishes from the list without ending (a lost touch).
    Frame({{touch(0, At(-400, 0), false, true), touch(1, At(400, 0), false, false)}, {}, {}});
    // A frame with no pointers at all is how the loss shows: the system has to notice by itself
    // that finger 1 is gone.
    Frame({});
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);
    EXPECT_FALSE(right.isPointerDown()) << "the lost finger let go of the button";
    EXPECT_FALSE(right.isPointerInside());
    // Unlike the mouse, a finger has no data left once it has ended or vanished.
    EXPECT_EQ(events().pointerData(0), nullptr);
    EXPECT_EQ(events().pointerData(1), nullptr);

    // A cancelled touch does not click either.
    Frame({{touch(2, At(-400, 0), true, false)}, {}, {}});
    // Cancelled, the finger is neither held nor released, so the press ends without a click.
    Frame({{touch(2, At(-400, 0), false, false, true)}, {}, {}});
    EXPECT_EQ(leftClicks, 1);
}

TEST_F(UiTest, ButtonsShowHoverAndPress) {
    Button& button = DefaultControls::CreateButton(root(), "button");
    engine.Step();
    Graphic& g = *button.targetGraphic;
    EXPECT_EQ(g.tint(), button.colors.normalColor);
    MoveTo(At(0, 0));
    // Compared exactly after a single frame, so the tint has to switch at once instead of fading
    // over time.
    EXPECT_EQ(g.tint(), button.colors.highlightedColor);
    Press(At(0, 0));
    EXPECT_EQ(g.tint(), button.colors.pressedColor);
    // The list holds the product of the tint and the button look's own colour, so the shade on
    // screen depends on both.
    EXPECT_EQ(Draw().quads.front().color.r, button.colors.pressedColor.r * DefaultControls::look.button.r);
    Release(At(0, 0));
    EXPECT_EQ(g.tint(), button.colors.highlightedColor);
    MoveTo(At(500, 0));
    EXPECT_EQ(g.tint(), button.colors.normalColor);
    button.SetInteractable(false);
    EXPECT_EQ(g.tint(), button.colors.disabledColor);
}

TEST_F(UiTest, WorldCanvasesAreHitThroughTheCameraRay) {
    Canvas& world = DefaultControls::CreateCanvas("World", Canvas::RenderMode::WorldSpace);
    world.rectTransform().SetSizeDelta({400, 400});
    world.transform().SetPosition({0, 0, 10});
    // 400 units at a scale of 0.01 make the canvas 4 world units wide; the button's 200 make it 2.
    world.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Button& button = DefaultControls::CreateButton(world.transform(), "preview", {200, 200});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    engine.Step();
    EXPECT_FALSE(events().IsPointerOverUi(At(0, 0))) << "no camera, no world hits";

    // A camera at the origin looking along +z; one screen pixel is 1/1000 of a unit at 1 unit away.
    events().screenRay = [](Vector2 p, Vector3& origin, Vector3& direction) {
        // Pixel offsets from (960, 540) divided by 1000 give the slope of the ray, so At(90, -90)
        // meets z = 10 at (0.9, -0.9).
        origin = Vector3(0, 0, 0);
        direction = Vector3((p.x - 960) / 1000.0f, (p.y - 540) / 1000.0f, 1).normalized();
        return true;
    };
    // The button spans ±1 unit at z = 10: ±100 pixels.
    auto hits = events().RaycastAll(At(90, -90));
    ASSERT_EQ(hits.size(), 1u);
    // Distance runs along the ray from its origin, √(0.81 + 0.81 + 100) ≈ 10.08, and the tolerance
    // is fine enough to tell it from the plane's depth of 10.
    EXPECT_NEAR(hits[0].distance, Vector3(0.9f, -0.9f, 10).magnitude(), 1e-3f);
    EXPECT_FALSE(events().IsPointerOverUi(At(110, 0)));
    Click(At(50, 50));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AHandlerThatThrowsIsLoggedAndTheOthersGoOn) {
    Button& button = DefaultControls::CreateButton(root(), "button", {300, 100});
    button.sceneObject().AddComponent<PointerRecorder>();
    button.onClick.AddListener([] { throw std::runtime_error("no such window"); });
    engine.Step();

    // Capture has to start before the clicks, as the report of the exception goes to stderr.
    testing::internal::CaptureStderr();
    Click(At(0, 0));
    Click(At(0, 0));
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string name = button.sceneObject().name;
    EXPECT_NE(log.find("engine::Button.OnPointerClick on '" + name + "' threw: no such window"), std::string::npos)
        << log;
    // The recorder sits on the same object as the button that throws. Two entries show that it
    // still gets its event, and that the second click arrives after the first one threw.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), name + ":click"), 2);
}
