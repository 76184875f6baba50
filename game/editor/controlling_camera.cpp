/*
 * Turns the camera by the pointer's raw movement and lets the event go on, because triggerNextOne
 * is set; without a camera controller nothing turns.
 */
#include "game/editor/controlling_camera.h"

#include "game/editor/camera_controller.h"
#include "game/input/pointer.h"

namespace CreatureEditor {

ControllingCamera::ControllingCamera(CameraController& controller) : cameraController(controller) {
    triggerNextOne = true;
}

void ControllingCamera::OnPointer(Pointer& pointer) {
    if (!cameraController) return;
    const engine::Vector2 delta = pointer.Delta().Raw();
    cameraController->RotateAround(delta.x, delta.y);
}

}  // namespace CreatureEditor
