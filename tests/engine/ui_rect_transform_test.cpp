/*
 * Places rectangles in a 1920 × 1080 canvas and compares their world corners with positions worked
 * out by hand. The tests build them through one helper, then change offsets, parent or position,
 * or make a copy. Corner 0 is the lower left and the rest follow clockwise: 1 upper left, 2 upper
 * right, 3 lower right. y grows upwards.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

using namespace engine;
using enginetest::ExpectNear;
using enginetest::UiTest;

namespace {
// The size is added to the span between the anchors, and the position runs from the anchors to the
// pivot. Equal anchors therefore make the size absolute.
RectTransform& Element(Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                       Vector2 size) {
    RectTransform& rt = DefaultControls::CreateRect(parent, "e");
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}
}  // namespace

TEST_F(UiTest, AnchorsPivotAndSizeGiveTheScreenRectangle) {
    // In a 1920 × 1080 canvas at scale 1 the world corners are screen pixels.
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Vector2 lowerLeft, upperRight;
    };
    // In the stretched row 1920 - 40 = 1880, centred, so x runs from 20 to 1900. In the upper-left
    // row the pivot is at (0 + 20, 1080 - 30), and 300 × 80 reaches right and down from there.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490}, {1060, 590}},
        {"upper-left corner, pivot at its corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 80}, {20, 970}, {320, 1050}},
        {"right edge, pivot at its right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {100, 40}, {1810, 520}, {1910, 560}},
        {"stretched, inset by negative size", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10}, {1900, 1070}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 64}, {0, 5}, {1920, 69}},
    };
    for (const Case& c : cases) {
        RectTransform& rt = Element(root(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        auto corners = rt.GetWorldCorners();
        SCOPED_TRACE(c.what);
        ExpectNear(corners[0], c.lowerLeft);
        ExpectNear(corners[2], c.upperRight);
        // size() is the resolved size, 1880 × 1060 for the stretched row, not the -40 × -20 it was
        // given.
        ExpectNear(rt.size(), c.upperRight - c.lowerLeft);
    }
}

TEST_F(UiTest, OffsetsAreTheCornerDistancesFromTheAnchors) {
    RectTransform& rt = Element(root(), {0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {0, 0});
    rt.SetOffsetMin({10, 20});
    // Setting one corner must leave the other where it is, even with the pivot off centre:
    // offsetMin is read back after this call.
    rt.SetOffsetMax({-30, -40});
    ExpectNear(rt.offsetMin(), {10, 20});
    ExpectNear(rt.offsetMax(), {-30, -40});
    auto corners = rt.GetWorldCorners();
    ExpectNear(corners[0], {10, 20});
    ExpectNear(corners[2], {1890, 1040});

    // A child laid out in it follows a change of the parent at once.
    RectTransform& child = Element(rt.transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    // The child's upper right corner is pinned to the parent's, so both end at 1920 - 130 = 1790.
    // No layout pass is requested in between.
    rt.SetOffsetMax({-130, -40});
    ExpectNear(child.GetWorldCorners()[2], {1790, 1040});
}

TEST_F(UiTest, ReparentingKeepsLocalValuesOrTheWorldPlacement) {
    RectTransform& left = Element(root(), {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& right = Element(root(), {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& item = Element(left.transform(), {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50});
    ExpectNear(item.GetWorldCorners()[1], {10, 1070});

    // Local values stay: the item sits at the same place of its new parent.
    item.SetParent(&right.transform(), false);
    ExpectNear(item.anchoredPosition(), {10, -10});
    ExpectNear(item.GetWorldCorners()[1], {970, 1070});

    // Plain Transform re-parenting that keeps the world placement is taken over at layout.
    item.transform().SetParent(&left.transform(), true);
    UiSystem::UpdateLayout();
    ExpectNear(item.GetWorldCorners()[1], {970, 1070});
    // The item is measured from the left half again, whose edge is at 0 and not 960, so keeping
    // its place turns 10 into 970.
    ExpectNear(item.anchoredPosition(), {970, -10});
}

TEST_F(UiTest, MovingTheTransformMovesTheRectangle) {
    RectTransform& rt = Element(root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    rt.transform().SetLocalPosition({40, -20, 0});
    ExpectNear(rt.anchoredPosition(), {40, -20});
    // The centre is now at (1000, 520), and half of 100 off each way gives (950, 470). Stepping
    // checks that a frame's layout keeps the move.
    engine.Step();
    ExpectNear(rt.GetWorldCorners()[0], {950, 470});
    // A later anchored position wins over the old move.
    rt.SetAnchoredPosition({0, 0});
    ExpectNear(rt.GetWorldCorners()[0], {910, 490});
}

TEST_F(UiTest, CopiesKeepTheirLayout) {
    RectTransform& panel = Element(root(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100});
    RectTransform& item = Element(panel.transform(), {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {60, 30});
    // The panel is inset by 50 on each side, so the original's corner is at 1870 - 5 = 1865. The
    // copy keeps the same -5 but counts it from 1920.
    SceneObject& copy = Instantiate(item.sceneObject(), &root(), false);
    auto* rt = copy.GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    ExpectNear(rt->anchoredPosition(), {-5, 5});
    // Under the full-screen canvas instead of the inset panel.
    ExpectNear(rt->GetWorldCorners()[3], {1915, 5});
    ExpectNear(item.GetWorldCorners()[3], {1865, 55});
}
