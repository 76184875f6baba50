#pragma once
// OrbitMovement: keeps an object ("earth") circling a creature ("sun") on the horizontal plane,
// at a fixed distance, advanced once per physics step. Power-ups circle their owner this way.

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace Stage::Cell {

class OrbitMovement {
public:
    // Puts the earth `distance` ahead (+z) of the sun; `degreesPerSecond` becomes a turn per step.
    OrbitMovement(engine::Transform& sun, engine::Transform& earth, float distance, float degreesPerSecond);

    // The earth at the sun's position + the start point turned by `angle`.
    void UpdatePosition();
    // One physics step further round.
    void Update();
    // Destroys the earth's object.
    void Wipe();

    const engine::Ref<engine::Transform> earth;
    const engine::Ref<engine::Transform> sun;
    const engine::Vector3 startPoint;
    // Degrees per physics step.
    const float anglePerSecond;
    // Euler angles in degrees.
    engine::Vector3 angle;
};

}  // namespace Stage::Cell
