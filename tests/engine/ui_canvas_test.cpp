/*
 * Checks how canvases map their own units to the screen or into the scene. A screen canvas derives
 * one scale factor from the screen size, and its size in canvas units is the screen size divided
 * by that factor. A world canvas is placed by its transform like any scene object. Layout is read
 * after a Step, and corners count from the lower left, with the upper right at index 2.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

using namespace engine;
using enginetest::ExpectNear;
using enginetest::UiTest;

TEST_F(UiTest, ScreenCanvasScalesTheReferenceResolutionToTheScreen) {
    // A match of 0 follows the width ratio and 1 the height ratio. At 0.5 the result is the
    // geometric mean: for 1920 x 1440 the ratios are 1 and 1.333, which gives about 1.155.
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1920, 1080, 0.5f, 1.0f},
        {3840, 2160, 0.5f, 2.0f},
        {960, 540, 0.0f, 0.5f},
        {1920, 1440, 0.0f, 1.0f},                                   // 4:3 matched on width
        {1920, 1440, 1.0f, 1440.0f / 1080.0f},                      // 4:3 matched on height
        {1920, 1440, 0.5f, std::sqrt(1.0f * 1440.0f / 1080.0f)},    // shared
    };
    // An element pinned to the upper-right corner and one at the centre.
    RectTransform& corner = DefaultControls::CreateRect(root(), "corner", {100, 50});
    corner.SetAnchors({1, 1}, {1, 1});
    // With the pivot at its own upper-right corner the element grows left and down from the screen
    // corner, so its lower-left corner lies 100 and 50 scaled units inside.
    corner.SetPivot({1, 1});
    RectTransform& centre = DefaultControls::CreateRect(root(), "centre", {100, 50});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Screen::Set(c.width, c.height, 96);
        canvas->matchWidthOrHeight = c.match;
        // The new screen size and match only reach the scale factor and the rects through a frame.
        engine.Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        ExpectNear(canvas->rectTransform().size(), Vector2(c.width / c.scale, c.height / c.scale), 1e-2f);
        auto cornerCorners = corner.GetWorldCorners();
        ExpectNear(cornerCorners[2], Vector2(c.width, c.height), 1e-2f);
        ExpectNear(cornerCorners[0], Vector2(c.width - 100 * c.scale, c.height - 50 * c.scale), 1e-2f);
        auto centreCorners = centre.GetWorldCorners();
        ExpectNear((centreCorners[0] + centreCorners[2]) * 0.5f, Vector2(c.width * 0.5f, c.height * 0.5f), 1e-2f);
    }
}

TEST_F(UiTest, WorldCanvasPlacesItsElementsInTheScene) {
    Canvas& world = DefaultControls::CreateCanvas("World", Canvas::RenderMode::WorldSpace);
    world.rectTransform().SetSizeDelta({400, 200});
    world.transform().SetPosition({10, 0, 5});
    world.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    world.transform().SetEulerAngles({0, 90, 0});  // faces along +x
    Image& image = DefaultControls::CreateImage(world.transform(), "panel", Color::white, {100, 50});
    // The panel now spans 50 to 150 in x and -25 to 25 in y, in canvas units. At a scale of 0.01
    // its near edge lies 0.5 along the turned x axis and its far edge 1.5.
    image.rectTransform().SetAnchoredPosition({100, 0});
    engine.Step();

    // Canvas +x turns to world −z under a +90° turn about y; 100 units are 1 world unit.
    auto corners = image.rectTransform().GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 10, 1e-4f);
    EXPECT_NEAR(corners[0].y, -0.25f, 1e-4f);
    EXPECT_NEAR(corners[0].z, 5 - 0.5f, 1e-4f);
    EXPECT_NEAR(corners[2].z, 5 - 1.5f, 1e-4f);

    // Its section carries the placement; the quads stay in canvas units.
    const UiDrawList& list = Draw();
    ASSERT_EQ(list.sections.size(), 2u);
    const UiDrawSection& section = list.sections.front();
    EXPECT_TRUE(section.worldSpace) << "world canvases are drawn first, with the scene";
    ASSERT_EQ(section.quadCount, 1u);
    // A section owns a run of the shared quad list, given by its first index and its count.
    const UiQuad& q = list.quads[section.firstQuad];
    ExpectNear(q.position[0], {50, -25});
    // The quad's far corner at 150, 25 goes through the section's matrix and must land at z = 5 -
    // 1.5 = 3.5, just where the layout puts it.
    Vector3 placed = section.canvasToWorld.MultiplyPoint3x4(Vector3(q.position[2].x, q.position[2].y, 0));
    EXPECT_NEAR(placed.z, corners[2].z, 1e-4f);
}
