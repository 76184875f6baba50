/*
 * Moves the camera along with a point of the plane, ignoring the point's y.
 */
#include "game/stage/cell/camera_controller.h"

#include "engine/core/transform.h"

namespace Stage::Cell {

void CameraController::UpdateCamera(engine::Vector3 position) {
    if (cameraTransform) cameraTransform->SetPosition({position.x, height, position.z});
}

}  // namespace Stage::Cell
