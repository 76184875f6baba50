#pragma once
// Conversions between screen points and the space of a user-interface element.

#include "engine/math/math.h"

namespace engine {

class Canvas;
class RectTransform;
class SceneObject;

class RectTransformUtility {
public:
    // The root canvas an object is drawn on; null when it is on none.
    static Canvas* RootCanvas(const SceneObject& object);
    // The screen point where it meets the element's plane, in the element's own space
    // (relative to its pivot). False off any canvas, or when the pointer's ray misses the plane.
    static bool ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // A screen point's ray in a canvas's drawing space. For a world canvas this needs the
    // event system's screen-ray provider (a camera); false without one. `worldScale` gets the
    // world length of one unit of the ray's parameter.
    static bool CanvasRay(const Canvas& canvas, Vector2 screenPoint, Vector3& origin, Vector3& direction,
                          float* worldScale = nullptr);
    // Where a ray in canvas space meets the z = 0 plane of an element whose space maps to
    // canvas space by `elementToCanvas`: the point in element space and the ray parameter.
    static bool IntersectElementPlane(const Matrix4x4& elementToCanvas, Vector3 origin, Vector3 direction,
                                      Vector2& localPoint, float& t);
};

}  // namespace engine
