#pragma once
// What the event system tells a handler about one pointer (the mouse or one finger).

#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {

class SceneObject;
class Graphic;
class Canvas;

// One element under a screen point.
struct RaycastResult {
    Ref<SceneObject> object;
    Ref<Graphic> graphic;
    const Canvas* canvas = nullptr;
    Vector2 screenPosition;
    // Along the pointer's ray for world canvases; 0 for screen canvases.
    float distance = 0;
    // Its place in drawing order: higher is drawn later (nearer the top).
    int depth = 0;
    bool valid() const { return static_cast<bool>(object); }
};

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;       // screen pixels, origin at the lower-left
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the current press began
    bool pressed = false;   // held down now
    bool dragging = false;
    // Cleared by a pointer-down handler to start dragging on the first movement.
    bool useDragThreshold = true;
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = 0;

    Ref<SceneObject> pointerEnter;     // the topmost element under the pointer
    Ref<SceneObject> pointerPress;     // the object that took the press
    Ref<SceneObject> rawPointerPress;  // the element the press began on
    Ref<SceneObject> pointerDrag;      // the object that receives the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
};

}  // namespace engine
