#pragma once
// Camera: a view of the world, perspective or orthographic. It looks along its local +z with
// its local +y up and +x to the right of the screen, so a top-down camera (Euler (90, 0, 0))
// shows +z at the top and +x on the right. Screen points are pixels with the origin at the
// lower-left corner of the screen, y upward; viewport points run 0 … 1 over the camera's rect.
// Every conversion works without a window: the screen is then the headless default size.

#include <cstdint>
#include <vector>

#include "engine/camera/frustum.h"
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/math/ray.h"

namespace engine {

enum class CameraClear { Color, Depth, Nothing };

class Camera : public Component {
    ENGINE_COMPONENT(Camera)

    // The camera tagged "MainCamera" that was enabled first, otherwise the first enabled camera;
    // null when no camera is enabled.
    static Camera* main();
    // Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // --- projection ---
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float fieldOfView = 60.0f;      // vertical, in degrees
    // On a view narrower than this width over height (0: no limit), the view grows taller so
    // that it stays as wide as it would be at this aspect: a tall window shows more above and
    // below instead of less across.
    float minAspect = 0;
    // orthographicSize and fieldOfView as drawn, after minAspect.
    float viewOrthographicSize() const { return orthographicSize * NarrowViewScale(); }
    float viewFieldOfView() const;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // The part of the screen this camera draws to, in viewport units (0 … 1).
    Rect rect{0, 0, 1, 1};

    // --- drawing ---
    CameraClear clearFlags = CameraClear::Color;
    Color backgroundColor{0.05f, 0.22f, 0.33f, 1.0f};
    float depth = 0;                      // cameras draw in increasing depth
    std::uint32_t cullingMask = ~0u;      // layers this camera shows

    // The camera's rect in screen pixels, and its width over height.
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    float aspect() const;

    // World to the camera's own space (x right, y up, z forward); the transform's scale is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // Camera space to OpenGL clip space (depth −1 at the near plane, +1 at the far plane).
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    Frustum frustum() const;

    // --- conversions ---
    // Screen and viewport points carry in z the distance in front of the camera (world units
    // along its forward axis).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The ray from the near plane through a screen (or viewport) point, away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // True when a world-space box lies at least partly inside the view and on a shown layer.
    bool Sees(const Bounds& box, int layer) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // How much taller the view is drawn than asked (1 when minAspect does not apply).
    float NarrowViewScale() const;
    // The camera-space point at a viewport position and a distance in front of the camera.
    Vector3 ViewportToCameraSpace(Vector3 viewport) const;
};

}  // namespace engine
