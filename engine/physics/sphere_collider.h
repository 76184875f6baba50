#pragma once
// A sphere volume. Its radius grows with the largest of the object's scale components.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);
    float radius() const { return radius_; }
    void SetRadius(float value);

    detail::ColliderShape shape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
