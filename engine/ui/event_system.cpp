/*
 * Turns each frame's pointer states and keyboard data into calls on component handlers. Process
 * gives the selected object the keyboard, then runs ProcessPointer for each pointer, which
 * raycasts, updates the hover chain and passes the hit on to Press, Move or Release. What must
 * survive between frames sits in tracks_, one entry per pointer id, with objects held through Refs
 * because a handler may destroy them. GetEventHandler picks the receiver by climbing the parents,
 * and Execute makes the call.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <set>

#include "engine/core/callback_guard.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

// Taken by the first EventSystem constructed while it is null; later instances do not replace it.
EventSystem* currentSystem = nullptr;
// Measured between two presses on the same object, in unscaled time: 0.2 s apart counts up, 0.4 s
// apart starts again at 1.
constexpr double doubleClickSeconds = 0.3;

// The handler interfaces are not derived from Component, so only a dynamic_cast can get from one
// to the other.
template <class H>
bool HasHandler(const SceneObject& object) {
    for (Component* c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
    return false;
}

// Calls `call` on every active handler of the object. The handlers are gathered first, so a
// handler may change or destroy the object. Each handler runs guarded: one that throws is
// logged and the others, and the rest of the frame, go on.
template <class H, class F>
bool Execute(SceneObject* object, std::string_view hook, F call) {
    // Null is accepted, so callers can pass on the result of a search or a Ref unchecked.
    if (!object) return false;
    std::vector<Ref<Component>> handlers;
    for (Component* c : object->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) handlers.emplace_back(c);
    // Both checks are repeated because an earlier handler in this loop may have destroyed or
    // disabled this component.
    for (auto& h : handlers)
        if (Component* c = h.get(); c && c->isActiveAndEnabled())
            detail::RunGuarded(*c, hook, [&] { call(*dynamic_cast<H*>(c)); });
    // True means a handler was found, even if it was skipped above or threw.
    return !handlers.empty();
}

// The first object from `object` upwards with an active handler.
template <class H>
SceneObject* GetEventHandler(SceneObject* object) {
    // A disabled handler does not stop the climb, so the event falls through to the next parent
    // that has an active one.
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->sceneObject())) return &t->sceneObject();
    return nullptr;
}

// One depth-first walk over a canvas in drawing order, parents before children. Hits are appended
// to `out` in that order, and RaycastAll reverses them.
struct HitPass {
    Vector2 screenPoint;
    Vector3 origin, direction;
    float rayLength = 0;  // world length per unit of the ray parameter (0 on screen canvases)
    Matrix4x4 toCanvas;
    const Canvas* canvas;
    std::vector<RaycastResult>& out;
    int depth = 0;

    // `blocks` and `insideMasks` are passed by value: what an element changes applies to its
    // descendants and never leaks to its siblings.
    void Visit(SceneObject& object, bool blocks, bool insideMasks) {
        if (!object.activeInHierarchy()) return;
        const RectTransform* rt = object.GetComponent<RectTransform>();
        if (!rt) {
            // Not an element (a 3D preview model); elements below it are still visited.
            for (Transform* child : object.transform().children()) Visit(child->sceneObject(), blocks, insideMasks);
            return;
        }
        const UiParts& parts = rt->parts();
        // With blocking off above and on here, the result is off, unless ignoreParentGroups is
        // set, in which case this group alone decides.
        if (CanvasGroup* group = parts.group; group && group->enabled())
            blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
        RectMask* mask = parts.mask && parts.mask->enabled() ? parts.mask : nullptr;
        bool wantsHit = false;
        // Remembered so that the second loop can number the graphics as this one counts them: with
        // depth 4 and three active graphics, depth becomes 7 and they are numbered 5, 6 and 7.
        const int firstDepth = depth;
        for (Graphic* g : parts.graphics)
            if (g->isActiveAndEnabled()) {
                ++depth;
                wantsHit = wantsHit || g->raycastTarget;
            }
        // The point in this element's space, only where a graphic or a mask needs it.
        Vector2 local;
        float t = 0;
        // Stays false when the ray misses the plane; the element then takes no hit, and its mask
        // shuts out everything below it.
        bool onPlane = false;
        if ((wantsHit && blocks && insideMasks) || (mask && insideMasks))
            onPlane = RectTransformUtility::IntersectElementPlane(toCanvas * object.transform().localToWorldMatrix(),
                                                                  origin, direction, local, t);
        if (wantsHit && blocks && insideMasks && onPlane) {
            int at = firstDepth;
            for (Graphic* g : parts.graphics) {
                if (!g->isActiveAndEnabled()) continue;
                // Advances for active graphics that take no hits too, otherwise the numbers would
                // drift from the drawing order.
                ++at;
                if (!g->raycastTarget || !g->HitTest(local)) continue;
                RaycastResult hit;
                hit.object = &object;
                hit.graphic = g;
                hit.canvas = canvas;
                hit.screenPosition = screenPoint;
                hit.distance = t * rayLength;
                hit.depth = at;
                out.push_back(hit);
            }
        }
        // Done after the element's own graphics were tested, so a mask limits its descendants and
        // not itself. Edges count as inside: with x from 0 to 100, a point at 100 passes and one
        // at 101 does not.
        if (mask && insideMasks) {
            Rect r = rt->rect();
            insideMasks =
                onPlane && local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
        }
        for (Transform* child : object.transform().children()) Visit(child->sceneObject(), blocks, insideMasks);
    }
};

}  // namespace

EventSystem::EventSystem() {
    if (!currentSystem) currentSystem = this;
}

EventSystem::~EventSystem() {
    if (currentSystem == this) currentSystem = nullptr;
}

EventSystem* EventSystem::current() { return currentSystem; }

// --- hits ---

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const {
    out.clear();
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    std::vector<RaycastResult> canvasHits;
    // Drawn last is on top: walk the canvases backwards.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        // The pass holds canvasHits by reference, so clearing the vector below also empties what
        // the pass writes to.
        HitPass pass{screenPoint, {}, {}, 0.0f, canvas.worldToCanvasSpace(), &canvas, canvasHits, 0};
        if (!RectTransformUtility::CanvasRay(canvas, screenPoint, pass.origin, pass.direction, &pass.rayLength))
            continue;
        canvasHits.clear();
        pass.Visit(canvas.sceneObject(), true, true);
        // Hits A, B, C in drawing order are added as C, B, A, behind those of the canvases on top.
        out.insert(out.end(), canvasHits.rbegin(), canvasHits.rend());
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> out;
    RaycastAll(screenPoint, out);
    return out;
}

bool EventSystem::IsPointerOverUi(Vector2 screenPoint) const {
    RaycastAll(screenPoint, hits_);
    return !hits_.empty();
}

// --- frame ---

void EventSystem::Process(const UiInputFrame& frame) {
    // The keyboard goes out before the pointers, so an object selected by a press in this frame
    // gets its first keyboard update in the next one.
    if (SceneObject* selected = selected_.get(); selected && selected->activeInHierarchy())
        Execute<IUpdateSelectedHandler>(selected, "OnUpdateSelected",
                                        [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(frame.keyboard); });

    // Serves twice: it drops repeated states, the first one winning, and it shows below which
    // tracks had no state this frame.
    std::set<int> seen;
    for (const UiPointerState& state : frame.pointers) {
        if (!seen.insert(state.id).second) continue;  // one state per pointer and frame
        ProcessPointer(state);
    }
    // Pointers that vanished without a release (a lost touch, a closed window).
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        Track& track = it->second;
        // With a null target and no click allowed, this sends up and end-drag; the hover update
        // after it then sends exit to the whole chain.
        if (track.data.pressed) Release(track, nullptr, false);
        UpdateHover(track, nullptr);
        it = tracks_.erase(it);
    }
}

// The result points into tracks_. It stays valid while other pointers come and go, and ends when
// this pointer's own track is erased.
const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = tracks_.find(pointerId);
    return it == tracks_.end() ? nullptr : &it->second.data;
}

void EventSystem::ProcessPointer(const UiPointerState& state) {
    Track& track = tracks_[state.id];
    PointerEventData& d = track.data;
    d.pointerId = state.id;
    d.button = state.button;
    // Must be computed before the position is overwritten. A new track has no earlier position, so
    // its first delta is zero.
    d.delta = track.fresh ? Vector2::zero : state.position - d.position;
    d.position = state.position;
    track.fresh = false;

    RaycastAll(state.position, hits_);
    // Copied out before any handler runs, because a handler that calls IsPointerOverUi refills
    // hits_.
    d.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
    SceneObject* target = d.pointerCurrentRaycast.object.get();

    // Hover comes first, so an object receives enter before the down of the same frame.
    UpdateHover(track, target);
    if (state.pressed && !d.pressed) Press(track, target);
    if (state.held && d.pressed && !state.pressed) Move(track);
    // Press has already set d.pressed, so a press and release within one frame runs both. A button
    // that is simply no longer held also ends the press.
    if ((state.released || state.cancelled || (!state.held && !state.pressed)) && d.pressed)
        Release(track, target, !state.cancelled);
    if (state.isTouch && (state.released || state.cancelled || !state.held)) {
        // A lifted finger no longer points at anything.
        UpdateHover(track, nullptr);
        // `track` and `d` refer into the erased entry, so this has to stay the last step.
        tracks_.erase(state.id);
    }
}

void EventSystem::UpdateHover(Track& track, SceneObject* target) {
    PointerEventData& d = track.data;
    std::vector<Ref<SceneObject>> chain;
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent()) chain.emplace_back(&t->sceneObject());
    auto contains = [](const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    // The new chain is stored before any handler runs. Moving from row A to row B of list L
    // changes {A, L} to {B, L}: A gets exit, B gets enter, and L hears nothing.
    std::vector<Ref<SceneObject>> previous = std::move(track.hovered);
    track.hovered = chain;
    d.pointerEnter = target;
    for (auto& o : previous)
        if (o && !contains(chain, o))
            Execute<IPointerExitHandler>(o.get(), "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    for (auto& o : chain)
        if (o && !contains(previous, o))
            Execute<IPointerEnterHandler>(o.get(), "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::Press(Track& track, SceneObject* target) {
    PointerEventData& d = track.data;
    d.pressed = true;
    d.eligibleForClick = true;
    d.dragging = false;
    // Reset before OnPointerDown, so a down handler can switch it off and let the first movement
    // start the drag.
    d.useDragThreshold = true;
    d.delta = Vector2::zero;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;

    // Runs before the down handlers; a control that selects itself in OnPointerDown would
    // otherwise lose the selection again.
    DeselectIfSelectionChanged(target);

    SceneObject* pressed = GetEventHandler<IPointerDownHandler>(target);
    Execute<IPointerDownHandler>(pressed, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles only clicks can thus still be the pressed one.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(target);

    const double now = Time::unscaledTime;
    // Presses on one object at 1.0, 1.2 and 1.4 s give counts 1, 2 and 3; another at 2.0 s gives
    // 1.
    bool again = pressed && track.lastPressed.get() == pressed && now - d.clickTime < doubleClickSeconds;
    d.clickCount = again ? d.clickCount + 1 : 1;
    d.clickTime = now;
    track.lastPressed = pressed;
    d.pointerPress = pressed;
    d.rawPointerPress = target;
    // Searched separately from the press, so a button can take the press while the list around it
    // takes the drag.
    d.pointerDrag = GetEventHandler<IDragHandler>(target);
}

void EventSystem::Move(Track& track) {
    PointerEventData& d = track.data;
    SceneObject* dragObject = d.pointerDrag.get();
    if (!dragObject || d.delta == Vector2::zero) return;
    if (!d.dragging) {
        // Measured from the press position, not per frame: from (100, 100) to (106, 108) is 10
        // pixels, which meets the default threshold.
        bool far = (d.position - d.pressPosition).magnitude() >= dragThreshold;
        if (d.useDragThreshold && !far) return;
        Execute<IBeginDragHandler>(dragObject, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // A drag taken by another object ends the press: no click follows.
    if (SceneObject* press = d.pointerPress.get(); press && press != dragObject) {
        Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        // Clearing this also keeps Release from sending a second up.
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Read again, because a begin-drag or up handler may have changed or destroyed the drag
    // object.
    if (SceneObject* drag = d.pointerDrag.get())
        Execute<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Track& track, SceneObject* target, bool allowClick) {
    PointerEventData& d = track.data;
    d.pressed = false;
    SceneObject* press = d.pointerPress.get();
    Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The release must land on the object that was pressed or on something below it whose nearest
    // click handler it is.
    if (allowClick && press && d.eligibleForClick && GetEventHandler<IPointerClickHandler>(target) == press)
        Execute<IPointerClickHandler>(press, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    // `dragging` is set only after begin-drag was sent, so an end-drag always has a begin before
    // it.
    if (SceneObject* drag = d.pointerDrag.get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared after the handlers, which can still read the press and drag state.
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
}

// --- selection ---

SceneObject* EventSystem::selectedObject() const { return selected_.get(); }

void EventSystem::DeselectIfSelectionChanged(SceneObject* target) {
    // Pressing a label inside the selected field finds the field itself, so the selection stays;
    // pressing empty space finds null and clears it.
    SceneObject* handler = GetEventHandler<ISelectHandler>(target);
    if (handler != selected_.get()) SetSelectedObject(nullptr);
}

void EventSystem::SetSelectedObject(SceneObject* object) {
    // A selection change requested from inside OnSelect or OnDeselect is ignored.
    if (selecting_ || selected_.get() == object) return;
    selecting_ = true;
    SceneObject* previous = selected_.get();
    // Set before the calls, so OnDeselect already sees the new selection.
    selected_ = object;
    Execute<IDeselectHandler>(previous, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

bool EventSystem::wantsTextInput() const {
    SceneObject* selected = selected_.get();
    // Matches Process, which withholds the keyboard from an inactive selection.
    if (!selected || !selected->activeInHierarchy()) return false;
    auto* field = selected->GetComponent<InputField>();
    return field && field->isFocused();
}

}  // namespace engine
