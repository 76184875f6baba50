/*
 * Checks the list of coloured quads that the UI module builds from the scene, without a renderer.
 * Each test builds elements under the fixture's canvas, calls engine.Step() and reads the result
 * through Draw(), with a new step after each change. Expected positions are screen pixels counted
 * from the lower left: the canvas centre is (960, 540), and in an upright quad position[0] is the
 * lower-left corner and position[2] the upper-right one.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "ui_fixture.h"

using namespace engine;
using enginetest::ExpectNear;
using enginetest::UiTest;

namespace {
Image& Box(Transform& parent, const char* name, Color color, Vector2 position, Vector2 size = {100, 100}) {
    Image& image = DefaultControls::CreateImage(parent, name, color, size);
    image.rectTransform().SetAnchoredPosition(position);
    return image;
}

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}
}  // namespace

TEST_F(UiTest, DrawsInHierarchyOrderWithLaterSiblingsOnTop) {
    Image& back = Box(root(), "back", Color::red, {0, 0});
    Image& front = Box(root(), "front", Color::green, {50, 0});
    // Created last but expected third: the list walks the tree depth first, so this child comes
    // before its parent's later sibling.
    Box(back.transform(), "child of back", Color::blue, {0, 0}, {20, 20});
    // A second canvas with a lower sorting order is drawn first.
    Canvas& under = DefaultControls::CreateCanvas("under");
    under.sortingOrder = -1;
    Box(under.transform(), "under", Color::white, {0, 0});
    engine.Step();

    const UiDrawList& list = Draw();
    ASSERT_EQ(list.sections.size(), 2u);
    EXPECT_EQ(list.sections[0].canvas, &under);
    EXPECT_EQ(list.sections[1].canvas, canvas);
    ASSERT_EQ(list.quads.size(), 4u);
    ExpectColor(list.quads[0].color, Color::white);
    ExpectColor(list.quads[1].color, Color::red);
    ExpectColor(list.quads[2].color, Color::blue);  // children right after their parent
    ExpectColor(list.quads[3].color, Color::green);
    // Centre at 960 + 50 = 1010 and half a size of 50 give x from 960 to 1060.
    ExpectNear(list.quads[3].position[0], {960, 490});
    ExpectNear(list.quads[3].position[2], {1060, 590});

    front.transform().SetAsFirstSibling();
    engine.Step();
    ExpectColor(Draw().quads[1].color, Color::green);  // moved first: beneath
}

TEST_F(UiTest, ColoursCarryTintsAndGroupAlpha) {
    auto& panel = DefaultControls::CreateRect(root(), "panel", {400, 400});
    auto& group = panel.sceneObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    auto& inner = DefaultControls::CreateRect(panel.transform(), "inner", {200, 200});
    inner.sceneObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& image = Box(inner.transform(), "image", Color(1, 0.5f, 0.25f, 0.8f), {0, 0});
    image.SetTint(Color(0.5f, 0.5f, 0.5f, 1));
    engine.Step();
    ASSERT_EQ(Draw().quads.size(), 1u);
    // The tint multiplies each channel, 1 × 0.5, 0.5 × 0.5 and 0.25 × 0.5; nested groups multiply
    // into alpha, 0.8 × 0.5 × 0.5 = 0.2.
    ExpectColor(Draw().quads[0].color, Color(0.5f, 0.25f, 0.125f, 0.8f * 0.25f));

    // A faded-out group draws nothing; so do inactive objects and disabled graphics.
    group.alpha = 0;
    engine.Step();
    EXPECT_TRUE(Draw().quads.empty());
    // Alpha goes back to 1 so that only the disabled image can account for the empty list.
    group.alpha = 1;
    image.SetEnabled(false);
    engine.Step();
    EXPECT_TRUE(Draw().quads.empty());
    image.SetEnabled(true);
    inner.sceneObject().SetActive(false);
    engine.Step();
    EXPECT_TRUE(Draw().quads.empty());
}

TEST_F(UiTest, MasksClipQuadsAndTheirTextureCoordinates) {
    auto& viewport = DefaultControls::CreateRect(root(), "viewport", {200, 200});
    viewport.sceneObject().AddComponent<RectMask>();
    // Half outside on the right, wholly inside, wholly outside.
    Box(viewport.transform(), "half", Color::white, {100, 0}, {100, 100});
    Box(viewport.transform(), "inside", Color::white, {0, 0}, {50, 50});
    Box(viewport.transform(), "outside", Color::white, {400, 0}, {100, 100});
    engine.Step();

    const UiDrawList& list = Draw();
    ASSERT_EQ(list.quads.size(), 2u);
    // The viewport spans x 860 to 1060 and this box 1010 to 1110, so the cut at 1060 leaves half
    // its width and u ends at 0.5. Being cut already, it needs no clip.
    const UiQuad& half = list.quads[0];
    ExpectNear(half.position[0], {1010, 490});
    ExpectNear(half.position[2], {1060, 590});
    ExpectNear(half.uv[0], {0, 0});
    ExpectNear(half.uv[2], {0.5f, 1});
    EXPECT_FALSE(half.clipped);

    // A rotated quad cannot be cut to a rectangle: it keeps the clip for the renderer.
    viewport.transform().GetChild(0).SetLocalEulerAngles({0, 0, 30});
    engine.Step();
    ASSERT_EQ(Draw().quads.size(), 2u);
    EXPECT_TRUE(Draw().quads[0].clipped);
    // The clip is the viewport itself: 960 - 100 and 540 - 100, then its size.
    EXPECT_EQ(Draw().quads[0].clip, Rect(860, 440, 200, 200));
}

TEST_F(UiTest, SlicedImagesKeepTheirCorners) {
    Image& panel = Box(root(), "panel", Color::white, {0, 0}, {300, 100});
    panel.type = Image::Type::Sliced;
    panel.border = {20, 20, 20, 20};
    panel.uvBorder = {0.25f, 0.25f, 0.25f, 0.25f};
    engine.Step();
    const UiDrawList& list = Draw();
    ASSERT_EQ(list.quads.size(), 9u);
    // Lower-left corner piece: 20 × 20 units showing the texture's lower-left quarter.
    ExpectNear(list.quads[0].position[0], {810, 490});
    ExpectNear(list.quads[0].position[2], {830, 510});
    ExpectNear(list.quads[0].uv[2], {0.25f, 0.25f});
    // The centre stretches.
    ExpectNear(list.quads[4].position[0], {830, 510});
    // 300 × 100 around the centre gives 810 to 1110 by 490 to 590; taking the 20-unit border off
    // each side leaves 830 to 1090 by 510 to 570.
    ExpectNear(list.quads[4].position[2], {1090, 570});
}
