#pragma once
// A capsule volume: a cylinder with a half sphere at each end, lying along the object's local
// x, y or z axis. `height` is the length from tip to tip; a height below twice the radius
// makes a sphere. The axis scale stretches the length, the larger of the two other scale
// components the radius.

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    static constexpr int XAxis = 0, YAxis = 1, ZAxis = 2;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    int direction() const { return direction_; }
    void SetDirection(int axis);  // 0 = x, 1 = y, 2 = z

    detail::ColliderShape shape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = YAxis;
};

}  // namespace engine
