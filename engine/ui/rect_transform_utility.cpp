#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Canvas* RectTransformUtility::RootCanvas(const SceneObject& object) {
    Canvas* found = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->sceneObject().GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

bool RectTransformUtility::CanvasRay(const Canvas& canvas, Vector2 screenPoint, Vector3& origin, Vector3& direction) {
    if (canvas.renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
        origin = Vector3(screenPoint.x, screenPoint.y, -1.0e4f);  // in front of every element
        direction = Vector3(0, 0, 1);
        return true;
    }
    EventSystem* events = EventSystem::current();
    Vector3 worldOrigin, worldDirection;
    if (!events || !events->screenRay || !events->screenRay(screenPoint, worldOrigin, worldDirection)) return false;
    Matrix4x4 toCanvas = canvas.worldToCanvasSpace();
    origin = toCanvas.MultiplyPoint3x4(worldOrigin);
    direction = toCanvas.MultiplyVector(worldDirection);
    return true;
}

bool RectTransformUtility::IntersectElementPlane(const Matrix4x4& elementToCanvas, Vector3 origin, Vector3 direction,
                                                 Vector2& localPoint, float& t) {
    Matrix4x4 toElement = elementToCanvas.inverse();
    Vector3 o = toElement.MultiplyPoint3x4(origin);
    Vector3 d = toElement.MultiplyVector(direction);
    if (std::fabs(d.z) < 1e-9f) return false;
    t = -o.z / d.z;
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
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
