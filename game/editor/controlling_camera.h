#pragma once
// CreatureEditor::ControllingCamera: the input mode at the bottom of the editor's stack. A drag
// that no mode above claims turns the camera; every event goes on below it.

#include "engine/core/ref.h"
#include "game/input/control_action.h"

namespace CreatureEditor {

class CameraController;

class ControllingCamera : public ControlAction {
public:
    explicit ControllingCamera(CameraController& cameraController);

    // Each frame the pointer is held: turns the camera by the pointer's movement in pixels.
    void OnPointer(Pointer& pointer) override;

    engine::Ref<CameraController> cameraController;
};

}  // namespace CreatureEditor
