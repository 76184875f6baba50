// Effects that give or take over time: power-ups circling their creature, a proboscis's drink,
// and drag held by a count of holders.

#include <cmath>
#include <memory>

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/sphere_collider.h"
#include "game/stage/cell/effects/enabled_drag.h"
#include "game/stage/cell/effects/health_power_up.h"
#include "game/stage/cell/effects/stamina_power_up.h"
#include "game/stage/cell/effects/suck.h"
#include "game/stage/cell/parts/proboscis.h"
#include "tests/game/stage_cell_fixture.h"

namespace {

using celltest::CellTest;
using celltest::TestCreature;
using Stage::Cell::Creature;
using Stage::Cell::Effect;
using Name = Stage::Cell::Effect::Name;

using PowerUpEffects = CellTest;

// Thirty points over 150 steps are 0.2 a step, so health rises from 40 to 70. The orb is moved by
// the effect itself and is still there after 149 steps. The 150th step gives the last share and
// ends the effect, and the orb leaves the world one step later.
TEST_F(PowerUpEffects, AHealthPowerUpHealsThirtyOverFiveSecondsWhileItsObjectCirclesAndThenGoes) {
    TestCreature& creature = MakeCreature(0);
    creature.SetHealth(-60);
    engine::SceneObject& object = engine::SceneObject::Create("Orb");
    ASSERT_TRUE(creature.TryAddEffect(std::make_shared<Stage::Cell::HealthPowerUp>(creature, object)));
    EXPECT_EQ(creature.effects.front()->duration, 150);
    Steps(1);
    const engine::Vector3 offset = object.transform().position() - creature.Position();
    EXPECT_NEAR(std::atan2(offset.x, offset.z) * 180 / engine::Pi, 7, 1e-3f) << "7 degrees a step";
    EXPECT_NEAR(std::hypot(offset.x, offset.z), 3.5f, 1e-4f);
    Steps(148);
    EXPECT_TRUE(engine::World::current().Find("Orb"));
    Steps(1);
    EXPECT_NEAR(creature.health, 40 + 30, 1e-3f);
    EXPECT_TRUE(creature.effects.empty());
    Steps(1);
    EXPECT_FALSE(engine::World::current().Find("Orb")) << "the object goes with the effect";
}

// The refused power-up still has a use, as it sets the running one back to the start. The healing
// already given stays, so the creature gains for 100 steps and then for a full 150 more.
TEST_F(PowerUpEffects, ASecondPowerUpOfAKindRestartsTheFirstAndAnotherKindRunsBeside) {
    TestCreature& creature = MakeCreature(0);
    creature.SetHealth(-90);
    engine::SceneObject& first = engine::SceneObject::Create("First");
    ASSERT_TRUE(creature.TryAddEffect(std::make_shared<Stage::Cell::HealthPowerUp>(creature, first)));
    Steps(100);
    engine::SceneObject& second = engine::SceneObject::Create("Second");
    EXPECT_FALSE(creature.TryAddEffect(std::make_shared<Stage::Cell::HealthPowerUp>(creature, second)));
    engine::SceneObject& stamina = engine::SceneObject::Create("Stamina");
    EXPECT_TRUE(creature.TryAddEffect(std::make_shared<Stage::Cell::StaminaPowerUp>(creature, stamina)));
    EXPECT_EQ(creature.effectsAmount, 2);
    Steps(149);
    EXPECT_TRUE(creature.HasEffect(Name::HealthPowerUp)) << "150 steps from the restart";
    // 100 + 149 = 249 steps at 0.2 make 49.8 on top of the 10 left, so about 59.8.
    EXPECT_NEAR(creature.health, 10 + 0.2f * 249, 1e-2f);
    // The stamina power-up was added in the same frame as the restart and also lasts 150 steps, so
    // both end here together.
    Steps(1);
    EXPECT_FALSE(creature.HasEffect(Name::HealthPowerUp));
    EXPECT_FALSE(creature.HasEffect(Name::StaminaPowerUp));
}

// Both creatures recharge alike, so the difference leaves only the effect's share: 60 steps of a
// third make 20. The powered one reaches about 10 + 10 + 20 = 40, well below the last five points
// where the recharge would slow and upset the comparison.
TEST_F(PowerUpEffects, StaminaComesBackAThirdAStepOnTopOfTheRecharge) {
    TestCreature& plain = MakeCreature(0, "Plain");
    TestCreature& powered = MakeCreature(0, "Powered");
    plain.SetStamina(-90);
    powered.SetStamina(-90);
    engine::SceneObject& object = engine::SceneObject::Create("Orb");
    ASSERT_TRUE(powered.TryAddEffect(std::make_shared<Stage::Cell::StaminaPowerUp>(powered, object)));
    Steps(60);
    EXPECT_NEAR(powered.stamina - plain.stamina, 60.0f / 3.0f, 0.5f);
}

class SuckEffect : public CellTest {
protected:
    // The owner and the trigger are set by hand. The trigger matters because a drink switches it
    // off and its end switches it on again, which is how the proboscis rests.
    Stage::Cell::Proboscis& ProboscisOn(Creature& owner) {
        engine::SceneObject& object = engine::SceneObject::Create("Proboscis", &owner.transform());
        auto& trigger = object.AddComponent<engine::SphereCollider>();
        trigger.SetIsTrigger(true);
        auto& proboscis = object.AddComponent<Stage::Cell::Proboscis>();
        proboscis.creature = &owner;
        proboscis.collider = &trigger;
        return proboscis;
    }
};

// The owner has 180 - 50 = 130 and gains 1, a tenth of the 10 drunk. Unlike an ordinary attack, a
// drink also drains a team mate. An immortal target loses nothing, yet the owner is fed all the
// same.
TEST_F(SuckEffect, ADrinkFeedsTheOwnerDrainsAnyMortalTargetAndRestsTheProboscisTwentySteps) {
    struct Case { const char* what; bool immortal, sameTeam; float targetLoss; };
    for (auto [what, immortal, sameTeam, targetLoss] :
         {Case{"prey", false, false, 10}, Case{"ally", false, true, 10}, Case{"immortal", true, false, 0}}) {
        TestCreature& owner = MakeCreature(1, "Owner");
        owner.SetHealth(-50);
        TestCreature& target = MakeCreature(1, "Target");
        owner.team = 1;
        target.team = sameTeam ? 1 : 2;
        target.immortal = immortal;
        Stage::Cell::Proboscis& proboscis = ProboscisOn(owner);
        owner.Suck(proboscis, target);
        ASSERT_TRUE(owner.IsSucking()) << what;
        EXPECT_EQ(owner.effects.front()->duration, 20);
        EXPECT_FLOAT_EQ(owner.health, 131) << what << ": fed a tenth of 10";
        EXPECT_FLOAT_EQ(target.maxHealth - target.health, targetLoss) << what;
        EXPECT_FALSE(proboscis.collider->enabled()) << what;
        // While the first drink lasts a second one is ignored: it neither feeds the owner again
        // nor lengthens the rest, which still ends on the twentieth step.
        owner.Suck(proboscis, target);
        EXPECT_FLOAT_EQ(owner.health, 131) << what << ": one drink at a time";
        Steps(19);
        EXPECT_FALSE(proboscis.collider->enabled()) << what;
        Steps(1);
        EXPECT_TRUE(proboscis.collider->enabled()) << what;
        EXPECT_FALSE(owner.IsSucking()) << what;
    }
}

using DragEffect = CellTest;

// Here a second add returns false but counts as another holder, so each add needs its own
// TryEndEffect. Two holders came, so the first end only lowers the count, and the second removes
// the effect and gives the body back the infinite drag it had before.
TEST_F(DragEffect, DragHoldsUntilEveryHolderHasLetGo) {
    TestCreature& creature = MakeCreature(0);
    creature.rigidbody->SetDrag(engine::Infinity);
    ASSERT_TRUE(creature.TryAddEffect(std::make_shared<Stage::Cell::EnabledDrag>(creature)));
    EXPECT_FALSE(creature.TryAddEffect(std::make_shared<Stage::Cell::EnabledDrag>(creature)));
    EXPECT_FLOAT_EQ(creature.rigidbody->drag(), 5);
    // Three hundred steps are ten seconds, and the effect has no length of its own that could run
    // out.
    Steps(300);
    EXPECT_TRUE(creature.HasEffect(Name::EnabledDrag)) << "time does not end it";
    creature.TryEndEffect(Name::EnabledDrag);
    EXPECT_TRUE(creature.HasEffect(Name::EnabledDrag)) << "one holder is left";
    EXPECT_FLOAT_EQ(creature.rigidbody->drag(), 5);
    creature.TryEndEffect(Name::EnabledDrag);
    EXPECT_FALSE(creature.HasEffect(Name::EnabledDrag));
    EXPECT_EQ(creature.rigidbody->drag(), engine::Infinity);
}

}  // namespace
