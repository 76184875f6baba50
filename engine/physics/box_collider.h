#pragma once
// A box volume; each of its edges is scaled by the object's scale along that axis.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);
    Vector3 size() const { return size_; }
    void SetSize(Vector3 value);

    detail::ColliderShape shape() const override;

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
