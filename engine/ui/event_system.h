#pragma once
// EventSystem: finds the user-interface elements under the pointers and sends them pointer,
// selection and keyboard events.
//
// Hits (RaycastAll): every graphic with raycastTarget on, active and enabled, whose rectangle
// holds the point, inside every mask above it and under no fading group that lets pointers
// through (blocksRaycasts off), topmost first: screen canvases before world canvases, higher
// sortingOrder first, and inside a canvas the reverse of drawing order. A graphic's colour
// does not matter: a transparent image still catches the pointer (a popup's blocker does).
//
// Each frame Process takes the frame's pointers and keys. For every pointer it sends exit and
// enter as the topmost element changes, down on a press, begin-drag, drag and end-drag while
// a press moves, and up and click on the release; a pointer that disappears from the list
// gets up (without a click), end-drag and exit. A press deselects the selected object unless
// it lands on it; controls select themselves when pressed. The selected object gets the
// keyboard every frame.

#include <functional>
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_input.h"

namespace engine {

class SceneObject;

class EventSystem {
public:
    EventSystem();
    EventSystem(const EventSystem&) = delete;
    ~EventSystem();

    // The event system of the running UI; null when there is none.
    static EventSystem* current();

    // --- hits ---
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
    // Whether any user-interface element is under the point.
    bool IsPointerOverUi(Vector2 screenPoint) const;
    // For world canvases: the world ray through a screen point (from the main camera).
    std::function<bool(Vector2 screenPoint, Vector3& origin, Vector3& direction)> screenRay;
    // For world canvases: where a world point shows on the screen (through the main camera);
    // false where it does not (no camera, or the point behind it).
    std::function<bool(Vector3 world, Vector2& screenPoint)> worldToScreen;
    // Pixels a press must move before it becomes a drag.
    float dragThreshold = 10.0f;

    // --- frame ---
    void Process(const UiInputFrame& frame);
    // What the event system knows of a pointer it tracks; null for an unknown id.
    const PointerEventData* pointerData(int pointerId) const;

    // --- selection and keyboard ---
    SceneObject* selectedObject() const;
    void SetSelectedObject(SceneObject* object);
    // The selected object edits text: the platform should deliver typed text.
    bool wantsTextInput() const;

private:
    struct Track {
        PointerEventData data;
        std::vector<Ref<SceneObject>> hovered;  // the topmost element and the objects above it
        Ref<SceneObject> lastPressed;           // for counting double presses
        bool fresh = true;
    };

    void ProcessPointer(const UiPointerState& state);
    void UpdateHover(Track& track, SceneObject* target);
    void Press(Track& track, SceneObject* target);
    void Move(Track& track);
    void Release(Track& track, SceneObject* target, bool allowClick);
    void DeselectIfSelectionChanged(SceneObject* target);

    std::map<int, Track> tracks_;
    Ref<SceneObject> selected_;
    bool selecting_ = false;
    mutable std::vector<RaycastResult> hits_;
};

}  // namespace engine
