/*
 * Places one object around another by turning a fixed offset, so the circle follows a moving sun.
 */
#include "game/stage/cell/effects/orbit_movement.h"

#include "engine/core/scene_object.h"
#include "game/app/global_info.h"

namespace Stage::Cell {

OrbitMovement::OrbitMovement(engine::Transform& sun_, engine::Transform& earth_, float distance, float degreesPerSecond)
    : earth(&earth_), sun(&sun_), startPoint(engine::Vector3::forward * distance),
      anglePerSecond(degreesPerSecond / static_cast<float>(GlobalInfo::fps)) {
    earth->SetPosition(sun->position() + startPoint);
    UpdatePosition();
}

void OrbitMovement::UpdatePosition() {
    // Either object may be destroyed before the orbit ends.
    if (!earth || !sun) return;
    // Worked out from the start point each time, so rounding does not change the distance step by
    // step.
    earth->SetPosition(sun->position() + engine::Quaternion::Euler(angle) * startPoint);
}

void OrbitMovement::Update() {
    angle.y += anglePerSecond;
    UpdatePosition();
}

void OrbitMovement::Wipe() {
    if (earth) engine::Destroy(earth->sceneObject());
}

}  // namespace Stage::Cell
