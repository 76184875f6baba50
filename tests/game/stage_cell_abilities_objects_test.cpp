// The placed objects an ability drives: one entry per placed copy in build order with its
// mirror flag, one template copy on each, and their clips played forward and backward.

#include "game/stage/cell/abilities/electro.h"
#include "game/stage/cell/abilities/ink.h"
#include "tests/game/stage_cell_abilities_fixture.h"

namespace {

using abilitytest::AbilitiesTest;
using Stage::Cell::Ability;

using AbilityObjects = AbilitiesTest;

// The holder is built from the upgrade itself, then compared with what Electro hangs on the same
// two placed objects: one particle system under each, in holder order.
TEST_F(AbilityObjects, HoldersListEveryPlacedCopyThenItsTwinAndCopyATemplateOntoEach) {
    // The three components differ, so a dropped or swapped axis shows up in the distance check
    // below.
    const engine::Vector3 offset{0.2f, 0.1f, 0.3f};
    stock->electricEffect->transform().SetPosition(offset);
    abilitytest::Player& creature = Build({"Electro"}, 0, 0.3f);
    std::shared_ptr<BuildedUpgrade> upgrade = behaviour->buildedUpgrades.at(0);
    ASSERT_TRUE(upgrade->objects.at(0).second) << "placed off the centre line: a twin";

    Ability::ObjectsHolder holder(*upgrade);
    // Stops the test before the indexing below could run past the list.
    ASSERT_EQ(holder.Length(), 2);
    EXPECT_EQ(holder.objects[0].transform.get(), upgrade->objects[0].first.transform.get());
    EXPECT_FALSE(holder.objects[0].reflection);
    EXPECT_EQ(holder.objects[1].transform.get(), upgrade->objects[0].second->transform.get());
    EXPECT_TRUE(holder.objects[1].reflection);

    auto& electro = Get<Stage::Cell::Electro>(creature);
    ASSERT_EQ(electro.particleSystems.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const Ability::Object& object = holder.objects[static_cast<std::size_t>(i)];
        engine::Transform& copy = electro.particleSystems[static_cast<std::size_t>(i)]->transform();
        EXPECT_EQ(copy.parent(), object.transform.get());
        EXPECT_EQ(electro.transforms[static_cast<std::size_t>(i)].get(), &copy);
        const float s = object.transform->localScale().x;
        // The template's offset is divided by the placed object's scale, so it keeps its world
        // size under a scaled parent. With a scale of 0.5, (0.2, 0.1, 0.3) becomes (0.4, 0.2,
        // 0.6), and the twin's copy gets that negated on all three axes.
        const engine::Vector3 expected = object.reflection ? -(offset / s) : offset / s;
        EXPECT_NEAR(engine::Vector3::Distance(copy.localPosition(), expected), 0, 1e-5f) << i;
        // The angle is in degrees and gives the size of the turn, not its axis.
        const float turn = engine::Quaternion::Angle(copy.localRotation(), engine::Quaternion::identity);
        EXPECT_NEAR(turn, object.reflection ? 180 : 0, 1e-3f) << i;
    }
}

TEST_F(AbilityObjects, ClipsPlayOnEveryObjectFromTheirStartOrTheirEnd) {
    abilitytest::Player& creature = Build({"Ink"}, 0, 0.3f);
    auto& ink = Get<Stage::Cell::Ink>(creature);
    ASSERT_EQ(ink.objectsHolder.Length(), 2);
    for (auto& object : ink.objectsHolder.objects) {
        ASSERT_TRUE(object.animation);
        // Neither the start nor the end of the clip, so both directions have to move the time to
        // pass.
        object.animation->GetState("active")->time = 0.2f;
    }
    // Playing backward puts the time at the clip's end, 0.5, and runs it at speed -1.
    ink.objectsHolder.PlayAnimationBackward("active");
    for (auto& object : ink.objectsHolder.objects) {
        const auto* state = object.animation->GetState("active");
        EXPECT_FLOAT_EQ(state->time, 0.5f);
        EXPECT_FLOAT_EQ(state->speed, -1);
        EXPECT_TRUE(object.animation->IsPlaying("active"));
    }
    // Started first so that the check below can show that playing forward stops the clip that was
    // running.
    ink.objectsHolder.PlayAnimation("idle");
    ink.objectsHolder.PlayAnimationForward("active");
    for (auto& object : ink.objectsHolder.objects) {
        const auto* state = object.animation->GetState("active");
        EXPECT_FLOAT_EQ(state->time, 0);
        EXPECT_FLOAT_EQ(state->speed, 1);
        EXPECT_FALSE(object.animation->IsPlaying("idle"));
    }
    // Without a speed the clip goes on from where it stands.
    ink.objectsHolder.objects[0].animation->GetState("active")->time = 0.3f;
    ink.objectsHolder.PlayAnimation("active");
    EXPECT_FLOAT_EQ(ink.objectsHolder.objects[0].animation->GetState("active")->time, 0.3f);
}

}  // namespace
