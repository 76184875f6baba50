// The camera and physics together: the editor places parts by casting the pointer's ray onto
// the creature's body, so a point seen on screen must be hit where it lies in the world.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "physics_fixture.h"

using namespace physics_test;

TEST(PhysicsCamera, TheRayThroughAPointsScreenPositionHitsThatPoint) {
    struct Case { Vector3 cameraPosition, cameraEuler; bool orthographic; };
    for (auto [position, euler, orthographic] :
         {Case{{0, 20, 0}, {90, 0, 0}, true}, Case{{0, 20, 0}, {90, 0, 0}, false},
          Case{{-6, 8, -12}, {30, 25, 0}, false}, Case{{4, 3, -15}, {10, -15, 0}, true}}) {
        PhysicsScene scene;
        SceneObject& body = PhysicsScene::Object("body", {1, 0, 2});
        PhysicsScene::Sphere(body, 1.5f);
        SceneObject& camObject = SceneObject::Create("Camera");
        camObject.transform().SetPosition(position);
        camObject.transform().SetEulerAngles(euler);
        auto& camera = camObject.AddComponent<Camera>();
        camera.orthographic = orthographic;
        camera.orthographicSize = 8;

        // A point on the sphere's surface that faces the camera.
        Vector3 toCamera = (position - body.transform().position()).normalized();
        Vector3 surface = body.transform().position() + toCamera * 1.5f;
        if (orthographic) surface = body.transform().position() - camObject.transform().forward() * 1.5f;
        Vector3 screen = camera.WorldToScreenPoint(surface);

        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(camera.ScreenPointToRay(screen), hit)) << orthographic;
        EXPECT_EQ(hit.collider->name(), "body");
        ExpectNear(hit.point, surface, 0.02f, orthographic ? "orthographic" : "perspective");
    }
}
