/*
 * Turns a screen point into a point in an element's own space, for hit tests and dragging. The
 * point becomes a ray in the root canvas's space, and that ray is intersected with the element's
 * plane. The ray parameter keeps its meaning throughout because directions are transformed but
 * never normalised.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Canvas* RectTransformUtility::RootCanvas(const SceneObject& object) {
    Canvas* found = nullptr;
    // Walks to the top without stopping at the first match, so the outermost enabled canvas wins;
    // the object's own canvas counts too.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->sceneObject().GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

bool RectTransformUtility::CanvasRay(const Canvas& canvas, Vector2 screenPoint, Vector3& origin, Vector3& direction,
                                     float* worldScale) {
    if (worldScale) *worldScale = 0;
    if (canvas.renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
        origin = Vector3(screenPoint.x, screenPoint.y, -1.0e4f);  // in front of every element
        direction = Vector3(0, 0, 1);
        return true;
    }
    EventSystem* events = EventSystem::current();
    Vector3 worldOrigin, worldDirection;
    if (!events || !events->screenRay || !events->screenRay(screenPoint, worldOrigin, worldDirection)) return false;
    // One unit of the ray parameter covers this much world length, so the parameter times this
    // value is a world distance. It stays 0 for overlay canvases and on failure.
    if (worldScale) *worldScale = worldDirection.magnitude();
    Matrix4x4 toCanvas = canvas.worldToCanvasSpace();
    origin = toCanvas.MultiplyPoint3x4(worldOrigin);
    direction = toCanvas.MultiplyVector(worldDirection);
    return true;
}

bool RectTransformUtility::IntersectElementPlane(const Matrix4x4& m, Vector3 origin, Vector3 direction,
                                                 Vector2& localPoint, float& t) {
    // The usual case: an element in the canvas plane seen straight on (a screen canvas). Its
    // x and y axes have no depth, so a 2 × 2 inverse gives the point.
    if (m[0][2] == 0 && m[1][2] == 0 && direction.x == 0 && direction.y == 0 && direction.z != 0) {
        // Matrix entries are indexed column first, with the translation in m[3]. A zero
        // determinant means the element is flattened to a line or point. For scale 2 and
        // translation (100, 50), a ray at (110, 70) gives offsets 10 and 20, determinant 4 and the
        // local point (5, 10).
        float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
        if (std::fabs(det) < 1e-12f) return false;
        t = (m[3][2] - origin.z) / direction.z;
        if (!std::isfinite(t) || t < 0) return false;
        float px = origin.x - m[3][0], py = origin.y - m[3][1];
        localPoint = Vector2((px * m[1][1] - py * m[1][0]) / det, (py * m[0][0] - px * m[0][1]) / det);
        return true;
    }
    Matrix4x4 toElement = m.inverse();
    Vector3 o = toElement.MultiplyPoint3x4(origin);
    Vector3 d = toElement.MultiplyVector(direction);
    // In element space the plane is z = 0, so a ray with almost no z runs parallel to it and has
    // no usable hit.
    if (std::fabs(d.z) < 1e-9f) return false;
    t = -o.z / d.z;
    // A negative parameter lies behind the ray's origin. localPoint is untouched on failure,
    // though t may already be written.
    if (!std::isfinite(t) || t < 0) return false;
    localPoint = Vector2(o.x + d.x * t, o.y + d.y * t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint) {
    Canvas* canvas = RootCanvas(rect.sceneObject());
    if (!canvas) return false;
    Vector3 origin, direction;
    if (!CanvasRay(*canvas, screenPoint, origin, direction)) return false;
    Matrix4x4 toCanvas = canvas->worldToCanvasSpace() * rect.transform().localToWorldMatrix();
    float t = 0;
    return IntersectElementPlane(toCanvas, origin, direction, localPoint, t);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPoint(rect, screenPoint, local)) return false;
    Rect r = rect.rect();
    // The test is made in element space, so rotation and scale are accounted for. Points on the
    // edges count as inside.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
