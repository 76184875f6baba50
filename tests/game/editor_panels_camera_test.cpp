// The editor camera: where its angles, distance and sideways shift put it, and the bottom input
// mode that turns it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/editor/camera_controller.h"
#include "game/editor/controlling_camera.h"
#include "game/input/control_actions_controller.h"
#include "game/input/mouse_pointer.h"

using CreatureEditor::CameraController;
using engine::Vector3;

namespace {

class EditorCameraTest : public ::testing::Test {
protected:
    EditorCameraTest() : engine(engine::EngineConfig{}) {
        engine::SceneObject& object = engine::SceneObject::Create("Editor Camera");
        camera = &object.AddComponent<engine::Camera>();
        controller = &object.AddComponent<CameraController>();
    }
    ~EditorCameraTest() override { engine::Time::deltaTime = 0; }

    Vector3 Position() const { return controller->transform().position(); }

    engine::Engine engine;
    engine::Camera* camera = nullptr;
    CameraController* controller = nullptr;
};

TEST_F(EditorCameraTest, TopViewLooksDownWithTheHeadUpAndTheCreatureRightOfThePanel) {
    controller->RotateAround();
    controller->SwitchTo2D();
    EXPECT_TRUE(camera->orthographic);
    EXPECT_TRUE(controller->_2D);

    // Straight above at the distance, moved 1.5 to the camera's left (-x in the top view).
    const Vector3 p = Position();
    EXPECT_NEAR(p.x, -1.5f, 1e-4f);
    EXPECT_NEAR(p.y, 5.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);

    const Vector3 centre = camera->WorldToViewportPoint({0, 0, 0});
    const Vector3 head = camera->WorldToViewportPoint({0, 0, 1});
    EXPECT_GT(centre.x, 0.5f);  // the creature is drawn right of the view's middle
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    EXPECT_GT(head.y, centre.y);  // the head points up the screen
    EXPECT_NEAR(head.x, centre.x, 1e-4f);
}

TEST_F(EditorCameraTest, EveryAngleOrbitsTheCentreAtTheDistanceFacingIt) {
    controller->leftPadding = 0;
    controller->SetDistance(5);
    for (auto [x, y] : {std::pair{90.0f, 270.0f}, {0.0f, 300.0f}, {200.0f, 330.0f}, {45.0f, 359.0f}}) {
        controller->SetRotation(x, y);
        const Vector3 p = Position();
        EXPECT_NEAR(p.magnitude(), 5.0f, 1e-4f) << x << " " << y;
        const Vector3 toCentre = (-p).normalized();
        EXPECT_NEAR(Vector3::Dot(controller->transform().forward(), toCentre), 1.0f, 1e-4f) << x << " " << y;
    }
    // Level with the creature, behind its tail: (0, 0, -5) looking toward the head.
    controller->SetRotation(90, 270);
    EXPECT_NEAR(Position().z, -5.0f, 1e-4f);
    EXPECT_NEAR(Position().y, 0.0f, 1e-4f);

    // The sideways shift keeps the centre at leftPadding to the camera's right, at any angle.
    controller->leftPadding = 1.5f;
    controller->SetRotation(200, 320);
    const Vector3 centreInCamera = camera->worldToCameraMatrix().MultiplyPoint3x4({0, 0, 0});
    EXPECT_NEAR(centreInCamera.x, 1.5f, 1e-4f);
    EXPECT_NEAR(centreInCamera.y, 0.0f, 1e-4f);
}

TEST_F(EditorCameraTest, AnglesAreWrappedAndHeldInTheirRanges) {
    struct Case { float x, y, storedX, storedY; };
    for (auto c : {Case{-30, 300, 330, 300}, Case{360, 300, 0, 300}, Case{725, 300, 5, 300}, Case{-360, 300, 0, 300},
                   Case{90, 250, 90, 260}, Case{90, 370, 90, 360}}) {
        controller->SetRotation(c.x, c.y);
        EXPECT_NEAR(controller->rotationX, c.storedX, 1e-3f) << c.x;
        EXPECT_GE(controller->rotationX, 0.0f);
        EXPECT_LT(controller->rotationX, 360.0f);
        EXPECT_FLOAT_EQ(controller->rotationY, c.storedY) << c.y;
    }
}

TEST_F(EditorCameraTest, DragsTurnByFrameTimeTimesSpeedAndTheTopViewKeepsItsElevation) {
    engine::Time::deltaTime = 0.05f;  // s = 0.05 x 20 = 1 degree per pixel
    controller->SetRotation(90, 300);
    controller->RotateAround(10, 20);
    EXPECT_NEAR(controller->rotationX, 80.0f, 1e-4f);
    EXPECT_NEAR(controller->rotationY, 280.0f, 1e-4f);

    controller->SwitchTo2D();
    controller->RotateAround(-30, 50);
    EXPECT_NEAR(controller->rotationX, 120.0f, 1e-4f);
    EXPECT_FLOAT_EQ(controller->rotationY, 360.0f);
}

TEST_F(EditorCameraTest, DistanceSetsTheZoomWithinItsRange) {
    struct Case { float from, difference, expected; };
    for (auto c : {Case{5, 5, 6}, Case{5, -5, 4}, Case{5, 0.5f, 5.5f}, Case{4, -0.1f, 4}}) {
        controller->SetDistance(c.from);
        controller->PinchCamera(c.difference);
        EXPECT_FLOAT_EQ(controller->distance, c.expected) << c.from << " " << c.difference;
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.expected * 0.5f);
    }
    controller->SwitchTo2D();
    controller->Center();
    EXPECT_FLOAT_EQ(controller->leftPadding, 0);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3);
    EXPECT_NEAR(Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Position().y, 6.0f, 1e-4f);
    controller->RestoreLeftPadding();
    EXPECT_FLOAT_EQ(controller->leftPadding, 1.5f);
    EXPECT_FLOAT_EQ(controller->distance, 5);
    EXPECT_NEAR(Position().x, -1.5f, 1e-4f);
}

// The camera mode turns the view by the held pointer's movement and lets every event through
// to what lies below it.
TEST_F(EditorCameraTest, TheCameraModeTurnsByTheHeldPointersMovementAndPassesEventsOn) {
    engine::Time::deltaTime = 0.05f;
    controller->SwitchTo2D();

    struct Below : ControlAction {
        void OnPointer(Pointer&) override { ++held; }
        int held = 0;
    };
    ControlActionsController stack;
    auto below = std::make_shared<Below>();
    stack.Begin(below);
    stack.Begin(std::make_shared<CreatureEditor::ControllingCamera>(*controller));

    MousePointer pointer(nullptr, {100, 100});
    pointer.Update({100, 100});
    pointer.Update({112, 90});  // 12 pixels right, 10 down since the previous frame
    stack.Trigger([&](ControlAction& a) { a.OnPointer(pointer); });
    EXPECT_NEAR(controller->rotationX, 78.0f, 1e-4f);
    EXPECT_FLOAT_EQ(controller->rotationY, 360.0f);
    EXPECT_EQ(below->held, 1);
}

}  // namespace
