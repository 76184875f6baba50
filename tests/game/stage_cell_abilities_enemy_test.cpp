// When an enemy uses its abilities: the behaviour events each ability subscribes to, only on
// screen, and the shock's own timer.

#include "game/stage/cell/abilities/electro.h"
#include "game/stage/cell/abilities/ink.h"
#include "game/stage/cell/abilities/pump.h"
#include "game/stage/cell/abilities/speedup.h"
#include "tests/game/stage_cell_abilities_fixture.h"

namespace {

using abilitytest::AbilitiesTest;

using EnemyAbilities = AbilitiesTest;

TEST_F(EnemyAbilities, EachAbilityAnswersItsEventsOnlyWhileTheEnemyIsOnScreen) {
    // The camera sees 10 units around the origin, which puts the position at x = 500 below well
    // off screen.
    LookDown();
    struct Case { const char* id; bool onRunAway, onFollow; };
    for (auto [id, onRunAway, onFollow] : {Case{"Pump", true, false}, Case{"Spinner", true, false}, Case{"Speedup", true, true},
                                           Case{"Ink", true, false}, Case{"Poison", true, false}, Case{"Electro", false, false}}) {
        abilitytest::Enemy& enemy = Build<abilitytest::Enemy>({id});
        Stage::Cell::Ability& ability = *enemy.abilities[0];
        ability.AssignToEnemyEvent(enemy);
        EXPECT_EQ(enemy.onRunAway.has_value(), onRunAway) << id;
        EXPECT_EQ(enemy.onFollow.has_value(), onFollow) << id;
        EXPECT_FALSE(enemy.onLoseTarget.has_value()) << id;

        enemy.SetPosition({500, 0, 0});
        enemy.transform().SetPosition({500, 0, 0});
        // Both events are raised for each ability, including those it has not subscribed to, so
        // raising an event without a handler must be harmless.
        enemy.InvokeEvent(enemy.onRunAway);
        enemy.InvokeEvent(enemy.onFollow);
        EXPECT_FALSE(ability.inUse) << id << ": off screen nothing is used";

        // Moving the transform alone must be enough to bring the enemy back on screen.
        enemy.transform().SetPosition({0, 0, 0});
        enemy.InvokeEvent(enemy.onFollow);
        EXPECT_EQ(ability.inUse, onFollow) << id << " following";
        // Speedup answers both events. Without this stop it would still be in use from following,
        // and the next check would pass even if running away did nothing.
        ability.Stop();
        enemy.InvokeEvent(enemy.onRunAway);
        EXPECT_EQ(ability.inUse, onRunAway) << id << " running away";
        engine::DestroyImmediate(enemy.sceneObject());
    }
}

TEST_F(EnemyAbilities, AnEnemyShocksAfterSixToElevenSecondsAndAgainOnceItHasStopped) {
    abilitytest::Enemy& enemy = Build<abilitytest::Enemy>({"Electro"});
    auto& electro = Get<Stage::Cell::Electro>(enemy);
    electro.AssignToEnemyEvent(enemy);
    std::vector<int> starts;
    bool was = false;
    // Gives up after 90 seconds, 2700 steps, so a timer that never fires fails the count below
    // instead of looping forever.
    for (int i = 1; i <= 30 * 90 && starts.size() < 3; ++i) {
        Steps(1);
        // Notes the step in which the ability goes from idle to in use. A shock that lasts many
        // steps counts once.
        if (electro.inUse && !was) starts.push_back(i);
        was = electro.inUse;
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_GE(starts[0], 6 * 30);
    // Eleven seconds are 330 steps, and one step of slack is allowed on top.
    EXPECT_LE(starts[0], 11 * 30 + 1);
    EXPECT_FLOAT_EQ(electro.cost, 50.0f / 30 * 2) << "an enemy pays double";
    // Measured from start to start, so the time the previous shock ran is part of the gap.
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 6 * 30) << i;
}

// The population puts copies of a prepared enemy into the world.
TEST_F(EnemyAbilities, ACopiedEnemysAbilitiesDriveTheCopy) {
    // Abilities keep references to their creature, its model and its child nodes. After copying,
    // each of these has to point into the copy, or the copy would animate and steer the original.
    // The indices used below follow the order of the ids given here.
    abilitytest::Enemy& original = Build<abilitytest::Enemy>({"Electro", "Pump", "Speedup", "Ink"});
    auto& copy = engine::Instantiate(original);
    ASSERT_NE(&copy, &original);
    ASSERT_EQ(copy.abilities.size(), 4u);
    // Climbs from a node through its parents. Reaching the copy's root proves that the node
    // belongs to the copy, and running out of parents means it hangs elsewhere.
    const auto inCopy = [&](const engine::Transform* node) {
        for (; node; node = node->parent())
            if (node == &copy.transform()) return true;
        return false;
    };
    for (auto& ability : copy.abilities) {
        EXPECT_EQ(&ability->sceneObject(), &copy.sceneObject());
        EXPECT_EQ(ability->creature.get(), &copy);
    }
    auto& electro = Get<Stage::Cell::Electro>(copy, 0);
    for (auto& node : electro.transforms) EXPECT_TRUE(inCopy(node.get()));
    auto& pump = Get<Stage::Cell::Pump>(copy, 1);
    EXPECT_EQ(pump.model.get(), &copy.Model());
    for (auto& part : pump.upgradesData) EXPECT_TRUE(inCopy(part.transform.get()));
    for (auto& emitter : Get<Stage::Cell::Ink>(copy, 3).particleSystems) EXPECT_TRUE(inCopy(&emitter->transform()));

    copy.TryBeginAbility(2);
    ASSERT_EQ(copy.behaviour, &Get<Stage::Cell::Speedup>(copy, 2).behaviour);
    // Steering goes through the speedup's behaviour, so a behaviour still tied to the original
    // would turn the original to 90 degrees and leave the copy at 0.
    copy.Move({1, 0, 0});
    EXPECT_FLOAT_EQ(copy.targetRotY, 90);
    EXPECT_FLOAT_EQ(original.targetRotY, 0);
}

}  // namespace
