/*
 * Tests whether renderers count as visible, by comparing their world bounds with the main camera's
 * view; no frame is drawn. The fixture sets a camera looking straight down, and the tests then
 * move, scale, hide or skin objects and ask again, so each answer has to reflect the current
 * state.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/skinned_mesh_renderer.h"

using namespace engine;

namespace {
class VisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::ResetToHeadless();
        SceneObject& o = SceneObject::Create("Camera");
        o.tag = "MainCamera";
        // From y = 10 a pitch of 90° looks along −y with +z at the top of the view. Size 5 shows z
        // from −5 to 5, and the far plane at 100 lies at y = −90.
        o.transform().SetPositionAndRotation({0, 10, 0}, Quaternion::Euler(90, 0, 0));
        camera = &o.AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        camera->farClipPlane = 100;
    }
    MeshRenderer& Cube(Vector3 position) {
        SceneObject& o = SceneObject::Create("Cube");
        o.transform().SetPosition(position);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = Primitives::Cube();
        return r;
    }
    Engine engine;
    Camera* camera = nullptr;
};
}  // namespace

TEST_F(VisibilityTest, FromWorldBoundsAgainstTheMainCamerasView) {
    // Starting with 5.0f makes the division a float one; dividing the integer sizes first would
    // cut off the aspect ratio.
    const float halfWidth = 5.0f * Screen::width() / Screen::height();
    struct Case { Vector3 position; bool visible; const char* what; };
    for (auto [position, visible, what] : {Case{{0, 0, 0}, true, "centre"},
                                           Case{{0, 0, 5.4f}, true, "half over the top edge"},
                                           Case{{0, 0, 5.6f}, false, "just above the top edge"},
                                           Case{{halfWidth + 0.4f, 0, 0}, true, "half over the right edge"},
                                           Case{{-halfWidth - 0.6f, 0, 0}, false, "left of the view"},
                                           Case{{0, 20, 0}, false, "behind the camera"},
                                           Case{{0, -95, 0}, false, "beyond the far plane"}}) {
        // The cube reaches 0.5 from its centre: at z = 5.4 it begins at 4.9, inside the edge at 5,
        // and at 5.6 it begins at 5.1, outside.
        MeshRenderer& r = Cube(position);
        EXPECT_EQ(r.isVisible(), visible) << what;
        DestroyImmediate(r.sceneObject());
    }
}

TEST_F(VisibilityTest, FollowsPlacementScaleLayersAndEnabling) {
    MeshRenderer& r = Cube({0, 0, 7});
    EXPECT_FALSE(r.isVisible());
    r.transform().SetLocalScale({1, 1, 5});  // now reaches down to z = 4.5
    EXPECT_TRUE(r.isVisible());
    r.sceneObject().SetLayer(3);
    // Clears only bit 3, the cube's layer, and leaves the other layers shown.
    camera->cullingMask = ~(1u << 3);
    EXPECT_FALSE(r.isVisible()) << "on a layer the camera does not show";
    // Restored so that the next checks depend on enabling alone.
    camera->cullingMask = ~0u;
    r.SetEnabled(false);
    EXPECT_FALSE(r.isVisible());
    r.SetEnabled(true);
    EXPECT_TRUE(r.isVisible());
    camera->sceneObject().SetActive(false);
    EXPECT_FALSE(r.isVisible()) << "no main camera";
}

TEST_F(VisibilityTest, PerspectiveCameraSeesInsideItsCone) {
    camera->orthographic = false;
    camera->fieldOfView = 60;
    // At 10 below the camera the view is tan(30°) · 10 ≈ 5.77 high on each side.
    EXPECT_TRUE(Cube({0, 0, 5.5f}).isVisible());
    // The cube's near side is at z = 6.5, while even at its underside, 10.5 below the camera, the
    // view reaches only about 6.06.
    EXPECT_FALSE(Cube({0, 0, 7}).isVisible());
    // At 30 below the camera the view reaches about 17.3, well past z = 12.
    EXPECT_TRUE(Cube({0, -20, 12}).isVisible()) << "farther down the cone is wider";
}

TEST_F(VisibilityTest, SkinnedRendererBoundsFollowTheBones) {
    SceneObject& o = SceneObject::Create("Skinned");
    o.transform().SetPosition({0, 0, 20});
    SceneObject& bone = SceneObject::Create("Bone", &o.transform());
    auto& skin = o.AddComponent<SkinnedMeshRenderer>();
    skin.mesh = Primitives::Cube();
    const float zero = 0;
    // With a single bone there is nothing to blend between, so the entire cube follows it.
    Primitives::BindAlongZ(*skin.mesh, std::span<const float>(&zero, 1));
    skin.bones = {Ref<Transform>(&bone.transform())};
    // The bone still sits at its parent's place, so the bounds lie around z = 20, outside the
    // view.
    EXPECT_FALSE(skin.isVisible());
    // The bone carries the whole mesh back into view, far from the renderer's own placement.
    bone.transform().SetPosition({1, 0, 0});
    EXPECT_TRUE(skin.isVisible());
    EXPECT_NEAR(skin.bounds().center.x, 1, 1e-4f);
    EXPECT_NEAR(skin.bounds().center.z, 0, 1e-4f);
}
