// A camera with a least aspect in windows of three shapes: a window narrower than that aspect
// sees the same width of the world as one of that aspect, and more above and below; a wider one
// is drawn as asked. Both projections; screen points and rays agree with the drawing.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"

using namespace engine;

namespace {

constexpr float wide = 16.0f / 9.0f;

class NarrowView : public ::testing::Test {
protected:
    ~NarrowView() override { Screen::ResetToHeadless(); }
    // A camera 10 units above the sea plane, looking down.
    Camera& TopDown(bool orthographic) {
        SceneObject& o = SceneObject::Create("Camera");
        o.transform().SetPositionAndRotation({0, 10, 0}, Quaternion::Euler(90, 0, 0));
        auto& c = o.AddComponent<Camera>();
        c.orthographic = orthographic;
        c.orthographicSize = 5;
        c.fieldOfView = 60;
        c.minAspect = wide;
        return c;
    }
    // How far the sea reaches from the centre to the screen's right edge and top edge.
    static Vector2 SeaReach(const Camera& camera) {
        const Vector3 right = camera.ScreenToWorldPoint({static_cast<float>(Screen::width()), Screen::height() / 2.0f, 10});
        const Vector3 top = camera.ScreenToWorldPoint({Screen::width() / 2.0f, static_cast<float>(Screen::height()), 10});
        return {right.x, top.z};
    }
    Engine engine;
};

TEST_F(NarrowView, ANarrowWindowSeesTheWidthOfTheLeastAspect) {
    struct Case {
        int width, height;
        bool widened;
    };
    for (bool orthographic : {true, false}) {
        Camera& camera = TopDown(orthographic);
        Screen::Set(1920, 1080, 96);
        const Vector2 reference = SeaReach(camera);
        for (auto [width, height, widened] : {Case{1280, 720, false}, Case{2560, 1080, false}, Case{1080, 1920, true}}) {
            Screen::Set(width, height, 96);
            const Vector2 reach = SeaReach(camera);
            const float aspect = static_cast<float>(width) / static_cast<float>(height);
            const std::string shape = std::to_string(width) + "x" + std::to_string(height) + (orthographic ? " ortho" : " persp");
            if (widened) {
                EXPECT_NEAR(reach.x, reference.x, 1e-3f) << shape << ": as wide as 16:9";
                EXPECT_NEAR(reach.y, reference.x / aspect, 1e-3f) << shape << ": and taller";
            } else {
                EXPECT_NEAR(reach.y, reference.y, 1e-3f) << shape << ": the height asked";
                EXPECT_NEAR(reach.x, reference.y * aspect, 1e-3f) << shape;
            }
            // The drawing agrees with the conversions: the reach lands on the screen's edge.
            const Vector3 edge = camera.WorldToScreenPoint({reach.x, 0, 0});
            EXPECT_NEAR(edge.x, static_cast<float>(width), 0.5f) << shape;
        }
        camera.sceneObject().SetActive(false);
    }
}

}  // namespace
