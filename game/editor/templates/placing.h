#pragma once
// Small placing helpers the editor's templates share.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"

namespace UiTemplates::Placing {

// The rectangle of a control's object.
inline engine::RectTransform& RectOf(const engine::Component& c) {
    return *c.sceneObject().GetComponent<engine::RectTransform>();
}

// Pins a rectangle to a point of its parent's edge (anchor and pivot both at `corner`, in
// parent fractions), `inset` in from that edge on each axis the point lies on.
inline void Pin(engine::RectTransform& rect, engine::Vector2 corner, engine::Vector2 inset) {
    rect.SetAnchors(corner, corner);
    rect.SetPivot(corner);
    const float x = corner.x == 0 ? inset.x : corner.x == 1 ? -inset.x : inset.x;
    const float y = corner.y == 0 ? inset.y : corner.y == 1 ? -inset.y : inset.y;
    rect.SetAnchoredPosition({x, y});
}

}  // namespace UiTemplates::Placing
