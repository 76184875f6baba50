#pragma once
// Stage::Cell::CameraController: the stage camera looks straight down at the sea plane from
// `height` units above it.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace Stage::Cell {

class CameraController : public engine::Behaviour {
    ENGINE_COMPONENT(CameraController)
public:
    static constexpr float height = 5;

    // Puts the camera `height` units above `position`'s point of the plane.
    void UpdateCamera(engine::Vector3 position);

    // The stage camera's placement; set in the scene.
    engine::Ref<engine::Transform> cameraTransform;
};

}  // namespace Stage::Cell
