/*
 * Checks how local and world placement relate through parents, and how children are ordered and
 * looked up. World values follow from the local ones by the parent's scale, rotation and position,
 * in that order; setting a world position runs the same chain backwards to find the local one. The
 * expected numbers are small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine_fixture.h"
#include "tests/support/expect_near.h"

using namespace engine;
using enginetest::EngineTest;

TEST_F(EngineTest, WorldPlacementComposesDownTheHierarchy) {
    auto& parent = SceneObject::Create("parent");
    parent.transform().SetPosition({1, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = SceneObject::Create("child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // +z of the parent points to world +x, scaled by 2.
    ExpectNear(child.transform().position(), {3, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(child.transform().InverseTransformPoint({3, 0, 0}), {0, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), {0, 0, 1});

    // The offset from the parent is 4 along world +z. The parent's turn maps its local -x to that
    // direction and its scale of 2 halves the length, giving -2 on x.
    child.transform().SetPosition({1, 0, 4});
    ExpectNear(child.transform().localPosition(), {-2, 0, 0});
}

TEST_F(EngineTest, SetParentKeepsWorldOrLocalValues) {
    auto& a = SceneObject::Create("a");
    a.transform().SetPosition({10, 0, 0});
    auto& b = SceneObject::Create("b");
    b.transform().SetPosition({1, 2, 3});

    // True keeps the world position, so the local one becomes 1 - 10 = -9 on x.
    b.transform().SetParent(&a.transform(), true);
    ExpectNear(b.transform().position(), {1, 2, 3});
    ExpectNear(b.transform().localPosition(), {-9, 2, 3});

    // False keeps the local values, so without a parent -9, 2, 3 become the world position.
    b.transform().SetParent(nullptr, false);
    ExpectNear(b.transform().position(), {-9, 2, 3});
    EXPECT_FALSE(a.transform().SetParent(&a.transform())) << "no object is its own ancestor";
}

TEST_F(EngineTest, ChildrenKeepTheirOrderAndAreFoundByIndexAndName) {
    auto& root = SceneObject::Create("root");
    for (const char* n : {"skeleton", "body", "upgrades"}) SceneObject::Create(n, &root.transform());
    auto& bone = SceneObject::Create("bone1", &root.transform().GetChild(0));
    EXPECT_EQ(root.transform().GetChild(1).sceneObject().name, "body");
    EXPECT_EQ(root.transform().Find("skeleton/bone1"), &bone.transform());
    EXPECT_EQ(root.transform().Find("nothing"), nullptr);

    // Held by reference, because the index of this child changes with the moves below.
    Transform& upgrades = root.transform().GetChild(2);
    // The others move up by one: upgrades, skeleton, body.
    upgrades.SetSiblingIndex(0);
    EXPECT_EQ(root.transform().GetChild(0).sceneObject().name, "upgrades");
    EXPECT_EQ(upgrades.GetSiblingIndex(), 0);
    upgrades.SetAsLastSibling();
    EXPECT_EQ(upgrades.GetSiblingIndex(), 2);
}

TEST_F(EngineTest, MirroredScaleFlipsPoints) {
    auto& mirror = SceneObject::Create("mirror");
    mirror.transform().SetLocalScale({-1, 1, 1});
    auto& part = SceneObject::Create("part", &mirror.transform());
    part.transform().SetLocalPosition({0.5f, 0, 1});
    // The local x of 0.5 times the scale of -1 gives -0.5; y and z are untouched.
    ExpectNear(part.transform().position(), {-0.5f, 0, 1});
    ExpectNear(part.transform().lossyScale(), {-1, 1, 1});
}
