#pragma once
// RectTransform: the rectangle of a user-interface element, laid out inside its parent's
// rectangle. It sits beside the object's Transform and owns the x and y of the Transform's
// local position: the pivot of the rectangle is placed there, so the Transform's matrices map
// the rectangle to the canvas (and, for a screen canvas, to screen pixels).
//
// Layout: with the parent's rectangle P (size S), the anchors mark the points
// P.min + S × anchorMin and P.min + S × anchorMax. The element's size is
// S × (anchorMax − anchorMin) + sizeDelta, and its pivot lies at anchoredPosition from the
// anchor reference point P.min + S × lerp(anchorMin, anchorMax, pivot). offsetMin and
// offsetMax are the same values seen as the distances of the lower-left and upper-right
// corners from their anchors.
//
// Moving the Transform directly (or re-parenting it so that its world placement stays) is
// taken over into anchoredPosition at the next layout; re-parenting without keeping the world
// placement keeps the local values (anchors, pivot, anchoredPosition, sizeDelta).

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/ui_parts.h"

namespace engine {

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    // --- layout values ---
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Stretches to fill the parent, inset by `inset` on every side.
    void StretchToParent(float inset = 0.0f);
    // Sets the size along one axis keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent at `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // --- computed rectangle ---
    // In this element's own space, relative to its pivot: x = −pivot.x × width, and so on.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The corners in the Transform's world space, in the order lower-left, upper-left,
    // upper-right, lower-right (for a screen canvas at the scene root these are screen pixels).
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // The rectangle of the parent element; null at the top of a UI tree.
    RectTransform* parentRect() const;

    // --- hierarchy ---
    // Moves the object under `parent` and lays it out there at once.
    void SetParent(Transform* parent, bool keepWorld = false);
    // Writes the pivot position into the Transform, taking over a Transform that was moved
    // from outside first. The UI runs this for every element every frame.
    void ApplyLayout();
    // ApplyLayout for this element and every element below it; setters run this.
    void LayoutSubtree();
    // The UI components of this element's object.
    const UiParts& parts() const { return partsCache_.Get(sceneObject()); }

protected:
    void Awake() override;

private:
    friend class Canvas;
    // The anchor reference point in the parent's space (relative to the parent's pivot).
    Vector2 AnchorReference() const;
    void Changed();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    Vector2 writtenLocal_{0, 0};  // the Transform's local x and y as last written here
    bool written_ = false;
    mutable UiPartsCache partsCache_;
};

}  // namespace engine
