#pragma once
// A half line in world space: the camera's screen-point rays and the physics queries use it.

#include "engine/math/math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length when made by the engine

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
