/*
 * Exercises a creature's saved form: its bone sizes, its upgrades with their placed copies, and
 * the body id and scale derived from the bones. Placements go in as UpgradeObjectData, are kept
 * rounded as ObjectData, and are matched by position alone, so a removal or update only has to
 * name the place. The last test covers the factory that draws the ids of built-in creatures.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/creature/cell_creature_save.h"
#include "game/creature/creatures_id_factory.h"

using Stage::Cell::CreatureSave;
using Stage::Cell::UpgradeSave;

namespace {
// The height is fixed at 0 because a stored copy keeps only x and z.
UpgradeObjectData At(float x, float z, float rotY = 0, int size = 0) { return UpgradeObjectData({x, 0, z}, rotY, size); }
}  // namespace

TEST(CreatureSave, NewCreatureHasOneNeutralBoneAndTheDefaultColours) {
    CreatureSave save;
    EXPECT_EQ(save.bonesAmount, 1);
    EXPECT_EQ(save.bonesSizes, std::vector<float>{0});
    EXPECT_FALSE(save.HasUpgrades());
    EXPECT_EQ(save.texture, 0);
    EXPECT_EQ(save.colors, (std::vector<engine::Color32>{{255, 0, 0, 255}, {255, 235, 4, 255}}));
    EXPECT_EQ(save.BodyId(), 0);
    EXPECT_EQ(save.BodyScale(), 1.0f);
}

TEST(CreatureSave, BodyScaleShrinksWithThickerBones) {
    CreatureSave one;
    one.bonesSizes = {2};
    // Size 2 on every bone divides the scale of a one-bone body by 1.1 but that of a three-bone
    // body by 1.05, so the same thickness counts for less on a longer body.
    EXPECT_FLOAT_EQ(one.BodyScale(), 1.0f / 1.1f);
    CreatureSave three;
    three.bonesAmount = 3;
    three.bonesSizes = {2, 2, 2};
    EXPECT_FLOAT_EQ(three.BodyScale(), 1.0f / 1.05f);
    // The id goes up by one for each added pair of bones: one bone gives 0, three give 1. The
    // extra size here equals the sum of the bones, 2 + 2 + 2.
    EXPECT_EQ(three.BodyId(), 1);
    EXPECT_FLOAT_EQ(three.ExtraBodySize(), 6);
}

TEST(CreatureSave, TheBoneChainChangesByTwoAtOneEnd) {
    CreatureSave save;
    save.bonesSizes = {0.5f};
    save.AddHeadBone();
    // Index 0 is the head. A new pair has size 0 and pushes the existing sizes two places back.
    EXPECT_EQ(save.bonesSizes, (std::vector<float>{0, 0, 0.5f}));
    save.AddTailBone();
    EXPECT_EQ(save.bonesSizes, (std::vector<float>{0, 0, 0.5f, 0, 0}));
    EXPECT_EQ(save.bonesAmount, 5);
    save.RemoveHeadBone();
    // Removal cuts at the named end and does not look for the bones added last: {0, 0, 0.5, 0, 0}
    // loses its first two entries.
    EXPECT_EQ(save.bonesSizes, (std::vector<float>{0.5f, 0, 0}));
    save.RemoveTailBone();
    EXPECT_EQ(save.bonesSizes, (std::vector<float>{0.5f}));
    EXPECT_EQ(save.bonesAmount, 1);
    // A text may disagree with its bone count: the change copies only what exists.
    save.bonesAmount = 9;
    save.AddHeadBone();
    // The new length follows the count, 9 + 2 = 11, while the single stored size lands at index 2
    // as it would in a consistent save.
    EXPECT_EQ(save.bonesSizes.size(), 11u);
    EXPECT_EQ(save.bonesSizes[2], 0.5f);
}

TEST(CreatureSave, UpgradesGainAndLoseCopies) {
    CreatureSave save;
    // The result tells whether the type is new to the creature, not whether the copy was added:
    // the second call returns false and still adds one.
    EXPECT_TRUE(save.AddUpgradeObject("Spike", At(0.5f, 1)));
    EXPECT_FALSE(save.AddUpgradeObject("Spike", At(-0.5f, 1)));
    EXPECT_TRUE(save.HasUpgrade("Spike"));
    ASSERT_EQ(save.upgrades.size(), 1u);
    EXPECT_EQ(save.upgrades[0]->objects.size(), 2u);
    EXPECT_FALSE(save.RemoveUpgradeObject("Spike", At(0.5f, 1)));
    // Removal mirrors this: true means the last copy went and took the upgrade's entry with it. A
    // type the creature lacks gives false.
    EXPECT_TRUE(save.RemoveUpgradeObject("Spike", At(-0.5f, 1)));
    EXPECT_FALSE(save.HasUpgrades());
    EXPECT_FALSE(save.RemoveUpgradeObject("Spike", At(0, 0)));

    save.AddUpgradeObject("Jaw", At(0, 2));
    save.AddUpgradeObject("Fin", At(1, 0));
    save.RemoveUpgrade("Jaw");
    ASSERT_EQ(save.upgrades.size(), 1u);
    EXPECT_EQ(save.GetUpgrade("Fin")->id, "Fin");
    EXPECT_EQ(save.GetUpgrade("Jaw"), nullptr);
}

TEST(CreatureSave, UpdatingACopyRefreshesItAndMovesItToTheEnd) {
    CreatureSave save;
    save.AddUpgradeObject("Fin", At(1, 0, 0, 0));
    save.AddUpgradeObject("Fin", At(2, 0, 0, 0));
    // The copy is found by its place although its turn and size differ. It is taken out and
    // appended, so the list is now (2, 0), (1, 0).
    save.UpdateUpgradeObjectData("Fin", At(1, 0, 45, 2));
    const auto& objects = save.upgrades[0]->objects;
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[1].position.x, 1);
    EXPECT_EQ(objects[1].size, 2);
    EXPECT_EQ(objects[1].rotY, 45);
    // With two placements the first names the old place and the second the new one. The copy at
    // (2, 0) leaves index 0 and ends up last at (3, 1).
    save.UpdateUpgradeObjectData("Fin", At(2, 0), At(3, 1));
    EXPECT_EQ(save.upgrades[0]->objects[1].position, engine::Vector2(3, 1));
}

TEST(CreatureSave, RandomRemovalTakesOneCopyAndTheLastTakesTheUpgrade) {
    // The seed makes the picks repeatable. The expected results hold whichever copy goes first,
    // since only the third call empties the upgrade.
    engine::Random::InitState(5);
    CreatureSave save;
    for (float x : {1.0f, 2.0f, 3.0f}) save.AddUpgradeObject("Fin", At(x, 0));
    EXPECT_FALSE(save.RemoveRandomUpgradeObject("Fin"));
    EXPECT_FALSE(save.RemoveRandomUpgradeObject("Fin"));
    EXPECT_TRUE(save.RemoveRandomUpgradeObject("Fin"));
    EXPECT_FALSE(save.HasUpgrades());
}

TEST(CreatureSave, CopiesDoNotShareUpgrades) {
    CreatureSave a;
    a.AddUpgradeObject("Fin", At(1, 0));
    // The upgrades are held by pointer, so a plain memberwise copy would let a change to b show up
    // in a. Copying has to duplicate the records.
    CreatureSave b = a;
    b.upgrades[0]->level = 3;
    b.AddUpgradeObject("Fin", At(2, 0));
    EXPECT_EQ(a.upgrades[0]->level, 0);
    EXPECT_EQ(a.upgrades[0]->objects.size(), 1u);
    // The base's view of the upgrades refers to the same records.
    auto viewed = b.Upgrades();
    ASSERT_EQ(viewed.size(), 1u);
    EXPECT_EQ(viewed[0].get(), b.upgrades[0].get());
    b.SetUpgrades({});
    EXPECT_FALSE(b.HasUpgrades());
}

TEST(UpgradeSaveObjectData, PlacementIsRoundedAndWrapped) {
    UpgradeSave::ObjectData o(UpgradeObjectData({0.123f, 5, -0.456f}, -90, 1));
    // Places are kept to hundredths and turns to tenths within 0 to 360: 0.123 becomes 0.12,
    // -0.456 becomes -0.46 and -90 becomes 270. The height 5 is dropped.
    EXPECT_EQ(o.position, engine::Vector2(0.12f, -0.46f));
    EXPECT_EQ(o.rotY, 270.0f);
    EXPECT_EQ(o.size, 1);
    // Halves go to the even neighbour; a tenth that rounds up to a full turn is none.
    EXPECT_EQ(UpgradeSave::ObjectData(At(0.125f, 0.375f)).position, engine::Vector2(0.12f, 0.38f));
    EXPECT_EQ(UpgradeSave::ObjectData(At(0, 0, 359.97f)).rotY, 0.0f);
    // Two full turns off 725.04 leave 5.04, which is kept as 5.0.
    EXPECT_FLOAT_EQ(UpgradeSave::ObjectData(At(0, 0, 725.04f)).rotY, 5.0f);

    UpgradeObjectData back = o.ToUpgradeObjectData();
    // The way back cannot restore what was dropped: the height returns as 0 and the place stays
    // rounded.
    EXPECT_EQ(back.Position(), engine::Vector3(0.12f, 0, -0.46f));
    EXPECT_EQ(back.rotation, engine::Vector3(0, 270, 0));
    EXPECT_EQ(back.Size(), 1);
    EXPECT_FALSE(back.IsReflection());
}

TEST(UpgradeSaveObjectData, CopiesAreEqualByPositionOnly) {
    UpgradeSave upgrade("Fin");
    upgrade.AddObjectData(At(1, 1, 10, 1));
    upgrade.AddObjectData(At(2, 1));
    // A millionth off still names the same copy, even with another turn and size. The later try at
    // 2.01 is a whole hundredth away from 2 and removes nothing.
    upgrade.RemoveObjectData(At(1.000001f, 1, 80, 3));
    ASSERT_EQ(upgrade.objects.size(), 1u);
    EXPECT_EQ(upgrade.objects[0].position.x, 2);
    upgrade.RemoveObjectData(At(2.01f, 1));
    EXPECT_EQ(upgrade.ObjectsCount(), 1);
    EXPECT_TRUE(UpgradeSave("a") == UpgradeSave("a"));
    EXPECT_FALSE(UpgradeSave("a") == UpgradeSave("b"));
    // Upgrades are equal by id, and equal values must hash alike or unordered containers would
    // lose them.
    EXPECT_EQ(std::hash<Stage::UpgradeSave>{}(UpgradeSave("a")), std::hash<Stage::UpgradeSave>{}(UpgradeSave("a")));
}

TEST(CreaturesIdFactory, IdsAreTheBuiltInNumbersAndFreeBelowEightyPercent) {
    Stage::Cell::CreaturesIdFactory factory;
    EXPECT_EQ(factory.BuildedInCreatures(), 31);
    // 24 of 31 is about 77 percent and 25 of 31 about 81, so the limit falls between these two
    // counts.
    EXPECT_TRUE(factory.IsAnyFreeId(24));
    EXPECT_FALSE(factory.IsAnyFreeId(25));
    engine::Random::InitState(1);
    std::set<std::string> seen;
    // An even draw gives each id about 65 turns in 2000, enough to expect all 31. The ids 0 and 30
    // check both ends of the range.
    for (int i = 0; i < 2000; ++i) seen.insert(factory.GetId());
    EXPECT_EQ(seen.size(), 31u);
    EXPECT_TRUE(seen.contains("0"));
    EXPECT_TRUE(seen.contains("30"));
}
