#pragma once
// The placement of a scene object: local position, rotation and scale under an optional parent,
// and the ordered list of children.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform final : public Object {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    // The transform of a copied object: the original's local values, no parent or children yet.
    Transform(SceneObject& owner, const Transform& original)
        : Object(original), owner_(&owner), localPosition_(original.localPosition_),
          localRotation_(original.localRotation_), localScale_(original.localScale_) {}
    Transform(const Transform& other) = delete;
    ~Transform() override = default;

    SceneObject& sceneObject() const { return *owner_; }

    // --- local placement ---
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion value);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // --- world placement ---
    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // The product of the local scales up the chain (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction, Vector3::up)); }

    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up);

    // --- hierarchy ---
    Transform* parent() const { return parent_; }
    // Moves this under `parent` (null: to the scene root) as its last child. With
    // `keepWorld` the world placement stays and the local values change; without it the local
    // values stay. Refuses (returns false) to make an object its own ancestor.
    bool SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // The child with that name; a path "a/b/c" walks down through children by name.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    // Grows whenever the world placement of this transform may have changed.
    std::uint64_t version() const { return version_; }

private:
    friend class SceneObject;
    friend class World;

    void MarkChanged();
    void UpdateWorld() const;
    std::vector<Transform*>& SiblingList() const;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
    mutable Vector3 lossyScale_{1, 1, 1};
    mutable bool worldDirty_ = true;
    std::uint64_t version_ = 0;
};

}  // namespace engine
