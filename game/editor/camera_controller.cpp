/*
 * Keeps the view as two angles, a distance and a sideways shift, and derives the camera's
 * transform from them in RotateAround. The other methods change some of these values and then call
 * it, so a new setter must do the same to take effect.
 */
#include "game/editor/camera_controller.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace CreatureEditor {

void CameraController::Awake() {
    if (!camera) camera = engine::Ref<engine::Camera>(sceneObject().GetComponent<engine::Camera>());
}

void CameraController::RotateAround() {
    rotationX = std::fmod(rotationX, 360.0f);
    // fmod keeps the sign of its input: -390 leaves -30, which becomes 330 here.
    if (rotationX < 0) rotationX += 360;
    if (rotationX >= 360) rotationX = 0;  // a tiny negative remainder rounds up to 360
    const float x = rotationX * engine::Deg2Rad;
    const engine::Vector3 h{std::cos(x), 0, std::sin(x)};

    rotationY = engine::Mathf::Clamp(rotationY, minRotationY, maxRotationY);
    const float y = rotationY * engine::Deg2Rad;
    const engine::Vector2 v{std::cos(y), std::sin(y)};

    engine::Transform& t = transform();
    t.SetEulerAngles({rotationY - 270, 90 - rotationX, 0});
    // At rotationX 90, rotationY 270 and distance 5 this gives (0, 0, -5) with no turn, looking
    // along +z at the origin.
    const engine::Vector3 orbit{h.x * v.y * distance, v.x * distance, h.z * v.y * distance};
    // The shift follows the camera's own right, so the new angles must be set before it.
    t.SetPosition(orbit - leftPadding * t.right());
}

void CameraController::RotateAround(float dx, float dy) {
    const float s = engine::Time::deltaTime * rotationSpeed;
    rotationX -= s * dx;
    rotationY -= s * dy * yRotation;
    RotateAround();
}

void CameraController::SetRotation(float x, float y) {
    rotationX = x;
    rotationY = y;
    RotateAround();
}

void CameraController::SetDistance(float value) {
    distance = value;
    if (camera) camera->orthographicSize = value * 0.5f;
    RotateAround();
}

void CameraController::PinchCamera(float difference) {
    SetDistance(engine::Mathf::Clamp(distance + difference, minDistance, maxDistance));
}

void CameraController::Center() {
    leftPadding = 0;
    SetDistance(maxDistance);
}

void CameraController::RestoreLeftPadding() {
    leftPadding = leftPaddingValue;
    SetDistance(distanceValue);
}

void CameraController::SwitchTo2D() {
    _2D = true;
    rotationX = 90;
    rotationY = 360;
    yRotation = 0;
    RotateAround();
    if (camera) camera->orthographic = true;
}

}  // namespace CreatureEditor
