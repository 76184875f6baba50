/*
 * Derives an element's rectangle from its anchors, pivot and size delta, and writes the pivot's
 * place into the Transform's local x and y. Sizes are recomputed on demand, up the chain of parent
 * rectangles, while positions are written by ApplyLayout. The last written position is remembered,
 * so a Transform that differs from it counts as moved from outside and is converted back into
 * anchoredPosition_. Setters end in Changed, which lays out the subtree.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void RectTransform::Awake() { ApplyLayout(); }

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->sceneObject().GetComponent<RectTransform>() : nullptr;
}

// The origin is the pivot: a width of 100 with pivot.x 0.25 runs from -25 to 75. Without a parent
// rectangle the size is sizeDelta_ alone.
Rect RectTransform::rect() const {
    Vector2 parentSize = Vector2::zero;
    if (const RectTransform* p = parentRect()) parentSize = p->rect().size();
    Vector2 size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return Vector2::zero;
    Rect parent = p->rect();
    Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return parent.min() + Mul(parent.size(), anchor);
}

Vector2 RectTransform::anchoredPosition() const {
    // A Transform moved from outside since the last layout already shows the new position.
    if (written_) {
        Vector3 local = transform().localPosition();
        if (local.x != writtenLocal_.x || local.y != writtenLocal_.y)
            return Vector2(local.x, local.y) - AnchorReference();
    }
    return anchoredPosition_;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2::one - pivot_); }

void RectTransform::SetAnchorMin(Vector2 value) {
    // Must run before the assignment: a pending outside move has to be converted with the old
    // anchors, as the new ones would give a different anchoredPosition_. The other setters that
    // start this way do so for the same reason.
    ApplyLayout();
    anchorMin_ = value;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    ApplyLayout();
    anchorMax_ = value;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    ApplyLayout();
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 value) {
    ApplyLayout();
    pivot_ = value;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition_ = value;
    written_ = false;  // the new value wins over any outside move of the Transform
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    ApplyLayout();
    sizeDelta_ = value;
    Changed();
}

void RectTransform::SetOffsetMin(Vector2 value) {
    ApplyLayout();
    Vector2 change = value - offsetMin();
    // Only the lower-left corner moves. With pivot 0.5, size delta 100 and position 0, going from
    // -50 to -30 is a change of 20: the size delta becomes 80 and the position 10, so offsetMax
    // stays 50.
    sizeDelta_ -= change;
    anchoredPosition_ += Mul(change, Vector2::one - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    ApplyLayout();
    Vector2 change = value - offsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Mul(change, pivot_);
    Changed();
}

void RectTransform::StretchToParent(float inset) {
    anchorMin_ = Vector2::zero;
    anchorMax_ = Vector2::one;
    sizeDelta_ = Vector2(-2 * inset, -2 * inset);
    anchoredPosition_ = Mul(Vector2(inset, inset), Vector2::one - 2.0f * pivot_);
    // Position and size are both replaced, so a pending outside move is dropped instead of being
    // taken over.
    written_ = false;
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    ApplyLayout();
    int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 parentSize = Vector2::zero;
    if (const RectTransform* p = parentRect()) parentSize = p->rect().size();
    sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    ApplyLayout();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // The pivot is placed, not the edge: at the right edge with inset 10, size 100 and pivot 0.5
    // this gives -60, which leaves the right side at -10.
    anchoredPosition_[axis] = fromEnd ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    Changed();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Matrix4x4& m = transform().localToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::SetParent(Transform* parent, bool keepWorld) {
    // Settles outside moves against the old parent first. If keepWorld then changes the local
    // position, LayoutSubtree sees it differ from writtenLocal_ and turns it into an
    // anchoredPosition_ under the new parent.
    ApplyLayout();
    transform().SetParent(parent, keepWorld);
    LayoutSubtree();
}

void RectTransform::ApplyLayout() {
    Transform& t = transform();
    Vector3 local = t.localPosition();
    // Take over a move made through the Transform since the last write.
    if (written_ && (local.x != writtenLocal_.x || local.y != writtenLocal_.y))
        anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference();
    Vector2 target = AnchorReference() + anchoredPosition_;
    // Skips the write when nothing moved, and leaves z as it was because layout owns only x and y.
    if (!written_ || target.x != local.x || target.y != local.y) t.SetLocalPosition({target.x, target.y, local.z});
    writtenLocal_ = target;
    written_ = true;
}

namespace {
// Passes through objects that have no RectTransform, so elements below them are still laid out.
// Those elements get no parent rectangle, since parentRect looks just one level up.
void LayoutChildren(const Transform& t) {
    for (Transform* child : t.children()) {
        if (auto* rt = child->sceneObject().GetComponent<RectTransform>()) rt->LayoutSubtree();
        else LayoutChildren(*child);
    }
}
}  // namespace

void RectTransform::LayoutSubtree() {
    ApplyLayout();
    LayoutChildren(transform());
}

// Children measure from this rectangle's size and pivot, so they have to be placed again too.
void RectTransform::Changed() { LayoutSubtree(); }

}  // namespace engine
