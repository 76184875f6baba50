/*
 * Checks how a camera maps between world, screen and viewport coordinates, and which camera counts
 * as the main one. Most tests place a camera, project points with known answers and, where
 * possible, map the result back. Screen and viewport points carry the distance in front of the
 * camera in z, which is what makes the way back unique. Conversions depend on the static Screen
 * size, so that size is reset before each test and expected values are derived from it.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "tests/support/expect_near.h"

using namespace engine;

namespace {
// Screen coordinates run to the thousands, so closeness is looser here.
void ExpectNearOnScreen(Vector3 a, Vector3 b) { ExpectNear(a, b, 1e-3f); }

// Removes the part of the offset that runs along the ray and measures what is left. From the
// origin along +z, the point (3, 4, 7) leaves (3, 4, 0), a distance of 5. The direction must have
// unit length. The ray is treated as an endless line, so a point behind its origin can also give
// 0.
float DistanceToRay(const Ray& ray, Vector3 p) {
    Vector3 toPoint = p - ray.origin;
    return (toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction)).magnitude();
}

class CameraTest : public ::testing::Test {
protected:
    // The screen size is shared between tests and one of them changes it, so it must not depend on
    // which test ran before.
    void SetUp() override { Screen::ResetToHeadless(); }
    // Adds a camera on a new object and leaves its other settings at their defaults. The scene
    // owns the camera; the reference is valid until its object is destroyed.
    Camera& MakeCamera(Vector3 position, Vector3 euler, bool orthographic) {
        SceneObject& o = SceneObject::Create("Camera");
        o.transform().SetPositionAndRotation(position, Quaternion::Euler(euler));
        auto& c = o.AddComponent<Camera>();
        c.orthographic = orthographic;
        return c;
    }
    Engine engine;
};
}  // namespace

TEST_F(CameraTest, WorldToScreenToRayPassesThroughThePointForBothProjections) {
    struct Case { Vector3 position, euler; bool orthographic; };
    const Case cameras[] = {{{0, 10, 0}, {90, 0, 0}, true},  {{0, 10, 0}, {90, 0, 0}, false},
                            {{3, 4, -8}, {20, 30, 5}, false}, {{-2, 6, 1}, {60, -45, 0}, true}};
    const Vector3 points[] = {{0, 0, 0}, {2.5f, 0, 1.5f}, {-3, 1, -2}, {1, -0.5f, 3}};
    for (const Case& c : cameras) {
        Camera& camera = MakeCamera(c.position, c.euler, c.orthographic);
        for (Vector3 p : points) {
            Vector3 screen = camera.WorldToScreenPoint(p);
            ASSERT_GT(screen.z, 0) << "the points lie in front of every camera";
            Ray ray = camera.ScreenPointToRay(screen);
            EXPECT_LT(DistanceToRay(ray, p), 1e-3f) << "camera " << c.euler.x << "," << c.euler.y << " point " << p.x;
            // The distance check accepts points behind the origin, so the direction is checked
            // separately.
            EXPECT_GT(Vector3::Dot(p - ray.origin, ray.direction), 0) << "the ray points away from the camera";
            EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f);
            // The projected z is passed back as the depth, so the round trip must return the point
            // itself and not just some point on its ray.
            ExpectNearOnScreen(camera.ScreenToWorldPoint(screen), p);
            ExpectNearOnScreen(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(p)), p);
        }
        // No frame runs in this test, so the object is removed at once; the camera reference must
        // not be used after this.
        DestroyImmediate(camera.sceneObject());
    }
}

TEST_F(CameraTest, TopDownCameraShowsPlusZUpAndPlusXRightWithALowerLeftOrigin) {
    // A pitch of 90 degrees turns the view from +z to straight down, which leaves +z as the top of
    // the picture. From a height of 10, points on the ground have depth 10.
    Camera& camera = MakeCamera({0, 10, 0}, {90, 0, 0}, true);
    camera.orthographicSize = 5;
    const float w = Screen::width(), h = Screen::height();
    ExpectNearOnScreen(camera.WorldToScreenPoint({0, 0, 0}), {w / 2, h / 2, 10});
    // orthographicSize is half the view's height: z = +5 is the top edge, z = −5 the bottom.
    ExpectNearOnScreen(camera.WorldToScreenPoint({0, 0, 5}), {w / 2, h, 10});
    ExpectNearOnScreen(camera.WorldToScreenPoint({0, 0, -5}), {w / 2, 0, 10});
    // The half width is the half height times the screen's aspect, so x = 5w/h falls on the right
    // edge.
    ExpectNearOnScreen(camera.WorldToScreenPoint({5 * w / h, 0, 0}), {w, h / 2, 10});
    // A screen point at depth 0 lies on the camera's plane; its ray looks straight down.
    ExpectNearOnScreen(camera.ScreenToWorldPoint({w, h, 0}), {5 * w / h, 10, 5});
    ExpectNearOnScreen(camera.ScreenPointToRay({0, 0, 0}).direction, Vector3::down);
}

TEST_F(CameraTest, PerspectiveFieldOfViewIsVerticalAndTheRayStartsOnTheNearPlane) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    camera.fieldOfView = 90;
    camera.nearClipPlane = 0.5f;
    const float w = Screen::width(), h = Screen::height();
    // tan(45°) = 1: at distance 4 the top edge is 4 up.
    ExpectNearOnScreen(camera.WorldToScreenPoint({0, 4, 4}), {w / 2, h, 4});
    // At distance 4 the view is 4w/h to each side, so this point lies on the left edge at mid
    // height.
    ExpectNearOnScreen(camera.WorldToScreenPoint({-4 * w / h, 0, 4}), {0, h / 2, 4});
    Ray ray = camera.ScreenPointToRay({w / 2, h / 2, 0});
    // The screen point has depth 0, but the ray begins 0.5 ahead, at the near plane, and not at
    // the camera's position.
    ExpectNearOnScreen(ray.origin, {0, 0, 0.5f});
    ExpectNearOnScreen(ray.direction, Vector3::forward);
}

TEST_F(CameraTest, ViewportRectPlacesTheViewOnPartOfTheScreen) {
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0}, true);
    // Given as fractions of the screen: the right half at full height.
    camera.rect = Rect(0.5f, 0, 0.5f, 1);
    const float w = Screen::width(), h = Screen::height();
    EXPECT_EQ(camera.pixelRect(), Rect(w / 2, 0, w / 2, h));
    EXPECT_FLOAT_EQ(camera.aspect(), (w / 2) / h);
    Vector3 screen = camera.WorldToScreenPoint({0, 0, 0});
    // The world origin is in the middle of the view, which spans w/2 to w, so it appears at w/2 +
    // w/4 = 0.75w.
    EXPECT_NEAR(screen.x, w * 0.75f, 1e-2f);
    // Viewport coordinates are relative to the camera's own rectangle, so the centre is 0.5 and
    // not 0.75. Depth passes through unchanged.
    ExpectNearOnScreen(camera.ScreenToViewportPoint(screen), {0.5f, 0.5f, 10});
    ExpectNearOnScreen(camera.ViewportToScreenPoint({0, 1, 3}), {w / 2, h, 3});
}

TEST_F(CameraTest, ConversionsFollowTheScreenSize) {
    Camera& camera = MakeCamera({0, 10, 0}, {90, 0, 0}, true);
    EXPECT_EQ(camera.pixelRect(), Rect(0, 0, Screen::headlessWidth, Screen::headlessHeight));
    Screen::Set(800, 600, 96);
    // The existing camera must use the new size without being told. Since orthographicSize is not
    // set here, reaching the top edge at z = 5 also relies on its default being 5.
    ExpectNearOnScreen(camera.WorldToScreenPoint({0, 0, 5}), {400, 600, 10});
    Screen::ResetToHeadless();
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera({}, {}, false);
    Camera& tagged = MakeCamera({}, {}, false);
    // With no tag in play, the camera created first wins.
    EXPECT_EQ(Camera::main(), &first);
    tagged.sceneObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &tagged);
    // The tag alone is not enough: a disabled camera is passed over and the choice falls back to
    // the first enabled one.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    // An inactive object rules its camera out just as disabling does. The tagged one is still
    // disabled, so none is left.
    first.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
