// What lies under a pointer in the scene: the main camera's ray (the UI's screen-ray provider)
// cast against the controller's hit layer.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "game/input/mouse_controller.h"
#include "game_ui_fixture.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class PointerHitTest : public gametest::GameUiTest {
protected:
    PointerHitTest() {
        engine.AddModule(std::make_unique<engine::Physics>());
        // A camera looking along +z from z = −10; one world unit per 100 pixels from the centre.
        ui->eventSystem().screenRay = [](Vector2 p, Vector3& origin, Vector3& direction) {
            origin = {(p.x - 960) / 100, (p.y - 540) / 100, -10};
            direction = {0, 0, 1};
            return true;
        };
        ball = &engine::SceneObject::Create("Ball");
        ball->AddComponent<engine::SphereCollider>();
        hidden = &engine::SceneObject::Create("Hidden");
        hidden->transform().SetPosition({5, 0, 0});
        hidden->AddComponent<engine::SphereCollider>();
        hidden->SetLayer(10);  // not on the default layer the pointers cast against
        controller = std::make_unique<MouseController>(nullptr);
    }
    MousePointer& PointerAt(Vector2 p) {
        auto& pointer = static_cast<MousePointer&>(*controller->MainPointer());
        pointer.Update(p);
        return pointer;
    }

    engine::SceneObject* ball = nullptr;
    engine::SceneObject* hidden = nullptr;
    std::unique_ptr<MouseController> controller;
};

TEST_F(PointerHitTest, FindsTheObjectOnTheHitLayerUnderThePointer) {
    MousePointer& p = PointerAt({960, 540});
    EXPECT_EQ(p.GetPointedObject(), ball);
    Vector3 at = p.ToWorldPosition();
    EXPECT_NEAR(at.z, -0.5f, 1e-3f);

    engine::RaycastHit hit;
    EXPECT_FALSE(PointerAt({1460, 540}).GetHit(hit));  // the hidden ball is on another layer
    EXPECT_TRUE(PointerAt({1460, 540}).GetHit(hit, 1 << 10));
    EXPECT_EQ(PointerAt({1460, 540}).GetPointedObject(), nullptr);

    Vector3 none = PointerAt({100, 100}).ToWorldPosition();
    EXPECT_FLOAT_EQ(none.x, 0);
    EXPECT_FLOAT_EQ(none.y, 0);
    EXPECT_FLOAT_EQ(none.z, 0);
}

}  // namespace
