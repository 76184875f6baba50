/*
 * Moves a focus between controls from navigation input and lets a submit act on the focused one.
 * Process drops the focus on a pointer press, rebuilds the list of reachable controls by
 * raycasting, and checks the focus against it before a move or a submit is applied. A move goes to
 * MoveSlider first and to MoveFocus only if no slider takes it. AddRing then draws around whatever
 * focused_ holds, using the same screen rectangles that the moves are measured with.
 */
#include "engine/ui/focus_navigation.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

namespace {

using Move = UiNavigationInput::Move;

// The latest instance constructed takes this slot. The destructor clears it only if it still holds
// that instance, so destroying an older one leaves the newer in place.
FocusNavigation* currentNavigation = nullptr;

// The object itself or one of its children.
bool IsWithin(const SceneObject* object, const SceneObject& root) {
    // Climbs the parents, so descendants at any level count; a null object gives false.
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->sceneObject() == &root) return true;
    return false;
}

// Reading order: the higher top edge first, then the left edge.
bool ReadsBefore(const Rect& a, const Rect& b) {
    // Compared exactly: tops at 200 and 199 are separate rows whatever their left edges. A
    // tolerance here could break the consistent ordering that sorting needs.
    if (a.yMax() != b.yMax()) return a.yMax() > b.yMax();
    return a.xMin() < b.xMin();
}

Vector2 DirectionOf(Move move) {
    switch (move) {
        case Move::Up: return {0, 1};
        case Move::Down: return {0, -1};
        case Move::Left: return {-1, 0};
        case Move::Right: return {1, 0};
        // Next, Previous and None have no direction; MoveFocus deals with the first two before it
        // asks.
        default: return Vector2::zero;
    }
}

}  // namespace

FocusNavigation::FocusNavigation() { currentNavigation = this; }

FocusNavigation::~FocusNavigation() {
    if (currentNavigation == this) currentNavigation = nullptr;
}

FocusNavigation* FocusNavigation::current() { return currentNavigation; }

Rect FocusNavigation::ScreenRect(const Selectable& control) {
    const auto* rect = control.GetComponent<RectTransform>();
    return rect ? BoundsOf(*rect) : Rect{};
}

Rect FocusNavigation::BoundsOf(const RectTransform& rect) {
    // Starting from the opposite extremes makes the first corner set both bounds. lowest() is
    // needed because min() for a float is a tiny positive number.
    Vector2 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
    // A screen canvas places its elements in screen pixels; a world canvas's show where the
    // event system's camera sees them.
    const Canvas* root = RectTransformUtility::RootCanvas(rect.sceneObject());
    const bool inWorld = root && root->renderMode == Canvas::RenderMode::WorldSpace;
    const EventSystem* events = EventSystem::current();
    for (const Vector3& c : rect.GetWorldCorners()) {
        Vector2 p(c.x, c.y);
        // One corner that cannot be placed on the screen empties the whole rectangle, rather than
        // giving bounds from the remaining corners.
        if (inWorld && (!events || !events->worldToScreen || !events->worldToScreen(c, p))) return {};
        low = Vector2(std::min(low.x, p.x), std::min(low.y, p.y));
        high = Vector2(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::vector<Selectable*> FocusNavigation::ReachableControls(const EventSystem& events) const {
    std::vector<Selectable*> reachable;
    const Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    std::vector<RaycastResult> hits;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        if (canvas->renderMode == Canvas::RenderMode::WorldSpace && !events.worldToScreen) continue;
        for (Selectable* control : canvas->sceneObject().GetComponentsInChildren<Selectable>()) {
            if (!control->IsInteractable()) continue;
            // Its centre, or that of the graphic that shows its state (a toggle's box), must
            // be on the screen and uncovered.
            Vector2 points[2] = {ScreenRect(*control).center(), ScreenRect(*control).center()};
            if (const Graphic* shown = control->targetGraphic.get())
                if (const auto* rect = shown->GetComponent<RectTransform>()) points[1] = BoundsOf(*rect).center();
            // One uncovered point is enough, so a toggle whose centre is hidden still counts if
            // its box is free.
            const bool uncovered = std::any_of(std::begin(points), std::end(points), [&](Vector2 point) {
                if (!screen.Contains(point)) return false;
                events.RaycastAll(point, hits);
                // Only the topmost hit matters. A hit on the control's own label or image counts
                // as the control.
                return !hits.empty() && IsWithin(hits.front().object.get(), control->sceneObject());
            });
            if (uncovered) reachable.push_back(control);
        }
    }
    // Stable, so controls with the same top and left edges keep the order in which they were
    // collected.
    std::stable_sort(reachable.begin(), reachable.end(),
                     [](const Selectable* a, const Selectable* b) { return ReadsBefore(ScreenRect(*a), ScreenRect(*b)); });
    return reachable;
}

void FocusNavigation::Process(const UiInputFrame& frame, EventSystem& events) {
    // Runs before the early returns, so a press clears the focus even while a text field has the
    // keys.
    for (const UiPointerState& pointer : frame.pointers)
        if (pointer.pressed) focused_ = nullptr;
    if (leftToGame_) return;

    UiNavigationInput input = frame.navigation;
    if (events.wantsTextInput() && !input.beyondTextFields) return;
    const bool moves = input.move != Move::None;
    // Skips the raycasts when there is nothing to do. With a control focused the work goes on
    // every frame, to notice when it gets covered or closed.
    if (!moves && !input.submit && !focused_) return;

    const std::vector<Selectable*> reachable = ReachableControls(events);
    // Checked before the move and the submit, so neither starts from a control that is no longer
    // reachable.
    if (focused_ && std::find(reachable.begin(), reachable.end(), focused_.get()) == reachable.end()) focused_ = nullptr;
    if (moves && !MoveSlider(input.move)) {
        MoveFocus(input.move, reachable);
        // A field left behind stops editing.
        SceneObject* selected = events.selectedObject();
        // When the move found nowhere to go, the selected control may still be the focused one,
        // and then it keeps the selection.
        if (selected && (!focused_ || selected != &focused_->sceneObject())) events.SetSelectedObject(nullptr);
    }
    // After a move in the same frame, this presses the newly focused control.
    if (input.submit && focused_) Press(events);
}

void FocusNavigation::MoveFocus(Move move, const std::vector<Selectable*>& reachable) {
    if (reachable.empty()) return;
    const auto at = std::find(reachable.begin(), reachable.end(), focused_.get());
    // With no current focus, every kind of move starts at the first control, Previous included.
    if (at == reachable.end()) {
        focused_ = reachable.front();
        return;
    }
    const auto index = static_cast<std::size_t>(at - reachable.begin());
    if (move == Move::Next) {
        focused_ = reachable[(index + 1) % reachable.size()];
        return;
    }
    if (move == Move::Previous) {
        // The size is added before subtracting because the index is unsigned: with 4 controls,
        // index 0 gives (0 + 4 - 1) % 4 = 3.
        focused_ = reachable[(index + reachable.size() - 1) % reachable.size()];
        return;
    }
    const Vector2 direction = DirectionOf(move);
    const Vector2 from = ScreenRect(**at).center();
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* candidate : reachable) {
        if (candidate == *at) continue;
        const Vector2 offset = ScreenRect(*candidate).center() - from;
        const float along = offset.x * direction.x + offset.y * direction.y;
        // Leaves out controls behind the current one or exactly level with it.
        if (along <= 0) continue;
        const float across = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Moving right, a control offset by (100, 10) scores 100 + 2 * 10 = 120 and beats one at
        // (60, 40) with 60 + 2 * 40 = 140, although that one is closer.
        const float score = along + 2 * across;
        // Strict, so of two equal scores the one earlier in reading order wins.
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    if (best) focused_ = best;
}

bool FocusNavigation::MoveSlider(Move move) {
    if (move != Move::Left && move != Move::Right) return false;
    auto* slider = focused_ ? dynamic_cast<Slider*>(focused_.get()) : nullptr;
    if (!slider) return false;
    const float range = slider->maxValue() - slider->minValue();
    // A slider from 0 to 5 moves by 0.5, or by 1 when it holds whole numbers.
    const float step = slider->wholeNumbers() ? 1.0f : range / 10.0f;
    slider->SetValue(slider->value() + (move == Move::Right ? step : -step));
    // Returned whatever value results, so Left and Right never carry the focus off a slider; Up,
    // Down and Tab do.
    return true;
}

void FocusNavigation::Press(EventSystem& events) {
    // Needs a focused control; Process checks for one before calling.
    Selectable& control = *focused_;
    events.SetSelectedObject(&control.sceneObject());
    // A control without a click handler is only selected. No down or up is sent, so the event is
    // filled in here as a single left click at the control's centre.
    if (auto* clickable = dynamic_cast<IPointerClickHandler*>(&control)) {
        PointerEventData click;
        click.button = PointerButton::Left;
        click.position = click.pressPosition = ScreenRect(control).center();
        click.pointerPress = &control.sceneObject();
        click.clickCount = 1;
        clickable->OnPointerClick(click);
    }
}

void FocusNavigation::AddRing(UiDrawList& list) const {
    const Selectable* control = focused_.get();
    if (!control || !control->IsInteractable()) return;
    const Rect r = ScreenRect(*control);
    const float w = ringWidth;
    // Top and bottom are wider by w at each end to fill the corners, and the sides add no overlap.
    // For x 100 to 200 and y 50 to 80 with w = 3, the top is {97, 80, 106, 3} and the left {97,
    // 50, 3, 30}.
    const Rect sides[] = {
        {r.xMin() - w, r.yMax(), r.width + 2 * w, w},   // top
        {r.xMin() - w, r.yMin() - w, r.width + 2 * w, w},  // bottom
        {r.xMin() - w, r.yMin(), w, r.height},            // left
        {r.xMax(), r.yMin(), w, r.height},                 // right
    };
    UiDrawSection section;
    section.canvas = control->GetComponentInParent<Canvas>();
    // Taken before the quads are added, so that the count below covers just the ring's own.
    section.firstQuad = list.quads.size();
    for (const Rect& s : sides) {
        UiQuad quad;
        quad.position = {Vector2(s.xMin(), s.yMin()), Vector2(s.xMin(), s.yMax()), Vector2(s.xMax(), s.yMax()),
                         Vector2(s.xMax(), s.yMin())};
        // Listed in the same corner order as the positions: bottom left, top left, top right,
        // bottom right.
        quad.uv = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
        quad.color = ringColor;
        list.quads.push_back(quad);
    }
    section.quadCount = list.quads.size() - section.firstQuad;
    list.sections.push_back(section);
}

}  // namespace engine
