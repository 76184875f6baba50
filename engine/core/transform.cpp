/*
 * Stores position, rotation and scale relative to the parent and derives the world matrix,
 * rotation and scale on demand. Setters write local values, then MarkChanged flags the node and
 * everything below it; the next world read calls UpdateWorld, which brings the ancestors up to
 * date first. World-space setters convert into the parent's space and end in the same local
 * fields. Sibling order lives in the parent's children_ or, for a root, in the world's list, both
 * reached through SiblingList.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

// Walks the whole subtree even when it is already dirty, so that version_ advances on every
// change, including those made before anything reads the world values.
void Transform::MarkChanged() {
    worldDirty_ = true;
    ++version_;
    for (Transform* child : children_) child->MarkChanged();
}

void Transform::UpdateWorld() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Fetching the matrix refreshes the parent first, which is what makes the direct reads of
        // its worldRotation_ and lossyScale_ below current.
        const Matrix4x4& parentWorld = parent_->localToWorldMatrix();
        world_ = parentWorld * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // A per-axis product that ignores rotation: parent (2, 1, 1) and local (3, 1, 1) give (6,
        // 1, 1) however the child is turned.
        lossyScale_ = glm::vec3(parent_->lossyScale_) * glm::vec3(localScale_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    worldDirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) UpdateWorld();
    return world_;
}

void Transform::SetLocalPosition(Vector3 value) {
    localPosition_ = value;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion value) {
    localRotation_ = value.normalized();
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 value) {
    localScale_ = value;
    MarkChanged();
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    localPosition_ = position;
    localRotation_ = rotation.normalized();
    MarkChanged();
}

Vector3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(Vector3 value) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
    if (worldDirty_) UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(Quaternion value) {
    // World rotation is parent * local, so the local one is the parent's inverse times the wanted
    // value, in that order.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(position);
        localRotation_ = (Quaternion::Inverse(parent_->rotation()) * rotation).normalized();
    } else {
        localPosition_ = position;
        localRotation_ = rotation.normalized();
    }
    // One call covers both values; SetPosition followed by SetRotation would walk the subtree
    // twice.
    MarkChanged();
}

Vector3 Transform::lossyScale() const {
    if (worldDirty_) UpdateWorld();
    return lossyScale_;
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    SetPosition(glm::vec3(position()) + glm::vec3(relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 direction = glm::vec3(worldPoint) - glm::vec3(position());
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (direction.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

std::vector<Transform*>& Transform::SiblingList() const {
    return parent_ ? parent_->children_ : owner_->world_->roots_;
}

bool Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return true;
    // IsChildOf counts the transform itself, so this also refuses self-parenting. A cycle would
    // leave root() looping and MarkChanged recursing without end.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + owner_->name + "' cannot become a child of its own descendant");
        return false;
    }
    // Read before parent_ changes, because a dirty cache would otherwise be rebuilt against the
    // new parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    // SiblingList follows parent_, so it yields the old list here and the new one after the
    // assignment, where the transform joins at the end.
    auto& oldList = SiblingList();
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    parent_ = newParent;
    SiblingList().push_back(this);

    if (keepWorld) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            localRotation_ = (Quaternion::Inverse(parent_->rotation()) * worldRotation).normalized();
            Vector3 parentScale = parent_->lossyScale();
            // World scale 6 under parent scale 2 becomes local 3. A zero parent axis keeps the
            // world value instead of dividing by zero.
            auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
            localScale_ = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                  divide(worldScale.z, parentScale.z));
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    MarkChanged();
    // The new ancestors may differ in activity from the old ones, so the object's effective state
    // has to be worked out again.
    owner_->world_->RefreshActive(*owner_);
    return true;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("GetChild: index " + std::to_string(index) + " out of range on '" + owner_->name + "'");
        // A reference cannot express "no child", so a bad index ends the process after the log
        // entry.
        std::abort();
    }
    return *children_[static_cast<std::size_t>(index)];
}

// Descends one name per slash, taking the first matching child without backtracking: if two
// children are called A, "A/B" searches only the first. An empty path gives null, and a trailing
// slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_)
            if (child->owner_->name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. Clamping
    // to the shortened list keeps the insertion point valid.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

// The size passed still includes this transform, so it is one too large after the removal and the
// clamp brings it back to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine
