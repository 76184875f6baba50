#pragma once
// CreatureEditor::CameraController: the editor's camera, which orbits the creature's centre
// (the scene origin). Two angles place it: rotationX turns it about the vertical axis and
// rotationY sets its elevation (270 level with the creature, 360 straight above). Each editing
// phase sets how far the camera is, which with the orthographic top view is the zoom, and how
// far the view is shifted sideways so that the side panel does not hide the creature.
//
// The controller sits on the camera's own object.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace CreatureEditor {

class CameraController : public engine::Behaviour {
    ENGINE_COMPONENT(CameraController)

    // Degrees per pixel of pointer movement, per second of frame time.
    static constexpr float rotationSpeed = 20;
    static constexpr float minDistance = 4, maxDistance = 6;
    // The distance and sideways shift of the creature-building phase; body building centres
    // the creature at the largest distance.
    static constexpr float distanceValue = 5;
    static constexpr float leftPaddingValue = 1.5f;
    // The elevation range: level with the creature up to straight above.
    static constexpr float minRotationY = 260, maxRotationY = 360;

    // --- placing ---
    // Places the camera from the current angles, distance and sideways shift: rotationX is
    // brought into [0, 360) and rotationY held within [260, 360] first.
    void RotateAround();
    // Turns by a pointer movement in pixels: the horizontal part about the vertical axis, the
    // vertical part (scaled by yRotation) in elevation.
    void RotateAround(float dx, float dy);
    void SetRotation(float x, float y);

    // --- zoom and shift ---
    // The distance and the orthographic half-height (half the distance), then RotateAround().
    void SetDistance(float value);
    // Moves the camera nearer or farther by `difference`, within [minDistance, maxDistance].
    void PinchCamera(float difference);
    // The body-building view: no shift, the largest distance.
    void Center();
    // The creature-building view: the creature shifted right of the panel.
    void RestoreLeftPadding();

    // The orthographic top view: straight above, head up the screen; vertical drags then no
    // longer change the elevation.
    void SwitchTo2D();

protected:
    void Awake() override;

public:
    // The camera on this object; found when the controller wakes if the builder left it unset.
    engine::Ref<engine::Camera> camera;
    bool _2D = false;
    float distance = distanceValue;
    // Degrees about the vertical axis, kept in [0, 360).
    float rotationX = 90;
    // Elevation in degrees, kept in [260, 360].
    float rotationY = 270;
    // The factor of vertical drags: 1, or 0 in the top view.
    float yRotation = 1;
    // Shift of the camera to its own left, in world units.
    float leftPadding = leftPaddingValue;
};

}  // namespace CreatureEditor
