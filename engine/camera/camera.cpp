/*
 * Derives a camera's matrices from its settings and transform, and converts points between world,
 * viewport and screen. Nothing is stored between calls: pixelRect reads the current screen size,
 * aspect follows from it, and NarrowViewScale uses that to widen the vertical extent that both the
 * projection and the inverse conversions share. Enabling and disabling maintain one ordered list,
 * from which main() picks.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::main() {
    const auto& cameras = Enabled();
    for (Camera* c : cameras)
        if (c->CompareTag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() {
    auto& cameras = Enabled();
    // Keeps the remaining cameras in order, which main() relies on to prefer the one enabled
    // first.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

// Clamps the edges rather than the size, so a rect running from -0.5 to 0.5 covers the left half
// of the screen, not all of it.
Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    const float x1 = Mathf::Clamp01(rect.xMax()), y1 = Mathf::Clamp01(rect.yMax());
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// With minAspect 1.6 and an actual aspect of 0.8 the view is drawn 2 times as tall.
float Camera::NarrowViewScale() const {
    const float a = aspect();
    return minAspect > 0 && a > 0 && a < minAspect ? minAspect / a : 1.0f;
}

float Camera::viewFieldOfView() const {
    const float scale = NarrowViewScale();
    if (scale == 1.0f) return fieldOfView;
    // The view's height goes with the tangent of the half angle, so the tangent is scaled, not the
    // angle: 60 degrees at scale 2 becomes about 98.2, not 120.
    return 2.0f * std::atan(std::tan(fieldOfView * Deg2Rad * 0.5f) * scale) / Deg2Rad;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one);
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
    // Camera space already has x right, y up and z into the screen, as clip space does, so the
    // left-handed projections map it without any flip.
    if (orthographic) {
        const float h = viewOrthographicSize(), w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(viewFieldOfView() * Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Frustum Camera::frustum() const { return Frustum::FromMatrix(viewProjectionMatrix()); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 c = worldToCameraMatrix().MultiplyPoint3x4(world);
    const glm::vec4 clip = glm::mat4(projectionMatrix()) * glm::vec4(glm::vec3(c), 1.0f);
    // A point level with a perspective camera has no projection; it lands far off the screen.
    // Points behind the camera come out mirrored, with a negative z that tells them apart.
    const float w = clip.w != 0.0f ? clip.w : 1e-20f;
    // Maps clip -1 … 1 to 0 … 1. The z is the camera-space distance, not the projected depth, so
    // ViewportToWorldPoint can take the result back.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, c.z};
}

Vector3 Camera::ViewportToCameraSpace(Vector3 viewport) const {
    const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    float halfHeight = viewOrthographicSize();
    // A perspective view grows with distance: at 60 degrees and 10 units away, half the height is
    // about 5.77.
    if (!orthographic) halfHeight = std::tan(viewFieldOfView() * Deg2Rad * 0.5f) * viewport.z;
    return {nx * halfHeight * aspect(), ny * halfHeight, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToCameraSpace(viewport));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    // An empty rect yields 0 instead of dividing by zero.
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform().forward());
    // Perspective rays spread from the camera's position through the near point, so nearClipPlane
    // must not be 0, or the two points coincide.
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

bool Camera::Sees(const Bounds& box, int layer) const {
    // The layer must be 0 to 31, as a wider shift is undefined. A mask of 5 shows layers 0 and 2.
    // Testing it first spares hidden layers the frustum computation.
    if (!(cullingMask & (1u << static_cast<unsigned>(layer)))) return false;
    return frustum().Intersects(box);
}

}  // namespace engine
