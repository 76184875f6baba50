/*
 * Checks how mirrored upgrade copies are placed and sized, and how upgrades are priced and given
 * capsule shapes. The placement tests build a copy, take its reflection and write the result to
 * capsules and scene transforms. The price tests run one record against a purse of DNA, and the
 * box test converts between bounds, capsule and end points. Two small fakes take the place of the
 * collider and the purse, while tests that need real transforms construct an Engine before they
 * create scene objects.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/creature/upgrade_info.h"
#include "game/creature/upgrade_object_data.h"

namespace {
// The capsule operations need only a centre, radius, height and axis.
struct FakeCapsule {
    // The centre starts off the origin on z, so a change of the mirror sign shows up as 0.5
    // turning into -0.5.
    engine::Vector3 c{0, 0, 0.5f};
    float r = 0, h = 0;
    // Starts at 1 so that the box test can see CopyTo really setting 2.
    int axis = 1;
    engine::Vector3 center() const { return c; }
    void SetCenter(engine::Vector3 v) { c = v; }
    float radius() const { return r; }
    void SetRadius(float v) { r = v; }
    float height() const { return h; }
    void SetHeight(float v) { h = v; }
    void SetDirection(int a) { axis = a; }
};

// HasUpgrade gives the same answer whatever name is asked for, and Pay lets the balance go below
// zero, so price checks have to come from the code under test.
struct FakeController {
    int dna = 20;
    bool has = false;
    int DNA() const { return dna; }
    void Pay(int v) { dna -= v; }
    void Refund(int v) { dna += v; }
    bool HasUpgrade(std::string_view) const { return has; }
};

// Scales and rotated vectors pick up float rounding, so each component may differ by 1e-4.
void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(UpgradeObjectData, TheTwinMirrorsAcrossTheMidline) {
    // Both halves of a mirrored pair hold this one object, which is why a size set through the
    // twin is read back through the copy.
    auto common = std::make_shared<UpgradeObjectData::Common>(2);
    UpgradeObjectData copy(common, {0.5f, 0, 1}, {0, 30, 0});
    UpgradeObjectData twin = copy.GetReflection();
    EXPECT_EQ(twin.Position(), engine::Vector3(-0.5f, 0, 1));
    // The yaw is mirrored as 180 minus the angle: 30 gives 150, and reflecting again gives 180 -
    // 150 = 30, so two reflections restore the copy.
    EXPECT_EQ(twin.rotation, engine::Vector3(0, 150, 0));
    EXPECT_TRUE(twin.IsReflection());
    EXPECT_EQ(twin.GetCommon(), common);
    UpgradeObjectData back = twin.GetReflection();
    EXPECT_EQ(back.Position(), copy.Position());
    EXPECT_EQ(back.rotation, copy.rotation);
    EXPECT_FALSE(back.IsReflection());
    // A size change of one is a size change of both.
    twin.SetSize(-1);
    EXPECT_EQ(copy.Size(), -1);
    EXPECT_EQ(copy.ToString(), "0.5, 0, 1");
}

TEST(UpgradeObjectData, OnlyCopiesOffTheMidlineHaveATwin) {
    // The distance from the midline decides, not the side: 0.0005 is too close for a twin, while
    // -0.002 is far enough.
    EXPECT_FALSE(UpgradeObjectData({0.0005f, 0, 0}, 0, 0).HasReflection());
    EXPECT_TRUE(UpgradeObjectData({-0.002f, 0, 0}, 0, 0).HasReflection());
    // Built from a sign alone, the object knows its side but shares no Common, so callers must
    // expect null from GetCommon.
    UpgradeObjectData signOnly(-1);
    EXPECT_TRUE(signOnly.IsReflection());
    EXPECT_EQ(signOnly.GetCommon(), nullptr);
}

TEST(UpgradeObjectData, SizesAndPlacementReachScenObjects) {
    engine::Engine engine;
    engine::SceneObject& copy = engine::SceneObject::Create("copy");
    engine::SceneObject& model = engine::SceneObject::Create("model", &copy.transform());

    UpgradeObjectData data({1, 0, 2}, 90, 1);
    data.CopySizeTo(copy.transform());
    // Size 1 scales by 1.1 and size -1 by 1 / 1.1, about 0.909, so steps up and down cancel out.
    ExpectNear(copy.transform().localScale(), engine::Vector3(1.1f, 1.1f, 1.1f));
    // The extra argument divides the scale: 1.1 / 0.9 is about 1.222.
    data.CopySizeTo(0.9f, copy.transform());
    ExpectNear(copy.transform().localScale(), engine::Vector3(1.1f / 0.9f, 1.1f / 0.9f, 1.1f / 0.9f));
    UpgradeObjectData smaller({0, 0, 0}, 0, -1);
    smaller.CopySizeTo(copy.transform());
    ExpectNear(copy.transform().localScale(), engine::Vector3(1 / 1.1f, 1 / 1.1f, 1 / 1.1f));

    UpgradeObjectData twin = data.GetReflection();
    // Position and yaw go to the outer transform, while the mirror sign goes to the local scale of
    // the model beneath it.
    twin.CopyTo(copy.transform(), model.transform());
    ExpectNear(copy.transform().position(), engine::Vector3(-1, 0, 2));
    ExpectNear(copy.transform().forward(), engine::Vector3(1, 0, 0));  // 180 - 90 = 90 degrees
    ExpectNear(model.transform().localScale(), engine::Vector3(1, 1, -1));
    // A model turned about its x axis takes the sign on its local y.
    model.transform().SetLocalEulerAngles({90, 0, 0});
    twin.CopyToModel(model.transform());
    // A quarter turn about x lines the model's local y up with its parent's z, so the flip has to
    // move from the third component to the second to mirror along the same direction.
    ExpectNear(model.transform().localScale(), engine::Vector3(1, -1, 1));
}

TEST(UpgradeObjectData, CapsuleCentresFollowTheMirrorSign) {
    FakeCapsule capsule;
    UpgradeObjectData(-1).CopyTo(capsule);
    EXPECT_EQ(capsule.c.z, -0.5f);
    UpgradeObjectData::SetReflected(capsule);
    EXPECT_EQ(capsule.c.z, 0.5f);
}

TEST(UpgradeInfo, CostsOfOneTimePurchasesArePaidOnce) {
    auto schema = std::make_shared<UpgradeSchema>();
    schema->dna = 7;
    schema->oneTimePurchase = true;
    // The record keeps the shared schema rather than a copy of its values, so switching
    // oneTimePurchase further down changes this same record's price.
    CreatureEditor::UpgradeInfo info{"Electro", schema, {}};
    EXPECT_EQ(info.GetCost(), 7);
    // The flag says that the upgrade is already owned. Given a controller instead, GetCost asks
    // HasUpgrade for that answer.
    EXPECT_EQ(info.GetCost(true), 0);
    EXPECT_EQ(info.GetCost(false), 7);
    FakeController controller;
    controller.has = true;
    EXPECT_EQ(info.GetCost(controller), 0);
    // Here the flag has the opposite sense to GetCost's: false leaves the balance at 20, and true
    // moves the full 7, down to 13 and back up on refund.
    info.Pay(controller, false);
    EXPECT_EQ(controller.dna, 20);
    info.Pay(controller, true);
    EXPECT_EQ(controller.dna, 13);
    info.Refund(controller, false);
    EXPECT_EQ(controller.dna, 13);
    info.Refund(controller, true);
    EXPECT_EQ(controller.dna, 20);

    schema->oneTimePurchase = false;
    EXPECT_EQ(info.GetCost(true), 7);
    // Without the one-time rule the flag no longer matters: 20 - 7 = 13 even with false.
    info.Pay(controller, false);
    EXPECT_EQ(controller.dna, 13);
    controller.dna = 6;
    EXPECT_FALSE(info.HasEnough(controller));
}

TEST(UpgradeInfoBox, CapsuleShapeAndEnds) {
    using Box = CreatureEditor::UpgradeInfo::Box;
    EXPECT_TRUE(Box(0.5f, 0.4f, {}).IsSphere());
    // A height of exactly twice the radius, 0.4 against 2 × 0.2, is still not a sphere.
    EXPECT_FALSE(Box(0.2f, 0.4f, {}).IsSphere());
    Box fromBounds(engine::Bounds({0, 1, 2}, {0.6f, 0.2f, 1.0f}));
    // The radius is half the x size, 0.6 / 2, and the height is the z size; the smaller y size
    // does not reduce the radius.
    EXPECT_FLOAT_EQ(fromBounds.radius, 0.3f);
    EXPECT_FLOAT_EQ(fromBounds.height, 1.0f);
    EXPECT_EQ(fromBounds.center, engine::Vector3(0, 1, 2));

    FakeCapsule capsule;
    fromBounds.CopyTo(capsule);
    EXPECT_EQ(capsule.axis, 2);
    EXPECT_FLOAT_EQ(capsule.r, 0.3f);
    Box back = Box::FromCapsule(capsule);
    EXPECT_FLOAT_EQ(back.height, 1.0f);

    engine::Engine engine;
    engine::SceneObject& holder = engine::SceneObject::Create("copy");
    holder.transform().SetPosition({10, 0, 0});
    holder.transform().SetEulerAngles({0, 90, 0});
    Box box(0.1f, 2.0f, {0, 0, 1});
    // The yaw of 90 turns local z into world x. The ends lie half the height from the centre,
    // without taking off the radius: 10 + 1 - 1 = 10 and 10 + 1 + 1 = 12.
    ExpectNear(box.GetPoint0(holder.transform()), engine::Vector3(10, 0, 0));
    ExpectNear(box.GetPoint1(holder.transform()), engine::Vector3(12, 0, 0));
}
