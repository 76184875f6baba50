// What abilities cost and when they may start: start cost, required surplus and the running
// cost per physics step by upgrade level and side; a step that cannot be paid.

#include <cmath>

#include "game/stage/cell/abilities/speedup.h"
#include "tests/game/stage_cell_abilities_fixture.h"

namespace {

using abilitytest::AbilitiesTest;
using Stage::Cell::Ability;

using AbilityCosts = AbilitiesTest;

// Expected values for an upgrade of level 0 on the player's side. The running cost is given per
// second and divided by the 30 physics steps of a second where it is checked.
struct Costs {
    const char* id;
    float startCost;
    int requiredSurplus;
    float costPerSecond;
};
const Costs costs[] = {
    {"Electro", 15, 20, 50}, {"Pump", 15, 20, 15}, {"Spinner", 0, 5, 40},
    {"Speedup", 10, 15, 25}, {"Ink", 0, 5, 25},    {"Poison", 0, 5, 40},
};

TEST_F(AbilityCosts, EveryAbilityPaysItsCostsLessByLevelAndDoubleForAnEnemy) {
    std::vector<std::string> ids;
    for (const Costs& c : costs) ids.push_back(c.id);
    struct Side { int level; bool enemy; float factor; };
    // Each level takes a tenth off the running cost and an enemy pays double: level 3 gives 1 -
    // 0.3 = 0.7, an enemy of level 2 gives 0.8 * 2 = 1.6. Electro at level 3 thus costs 50 / 30 *
    // 0.7, about 1.17 a step.
    for (auto [level, enemy, factor] : {Side{0, false, 1}, Side{3, false, 0.7f}, Side{0, true, 2}, Side{2, true, 1.6f}}) {
        Stage::Cell::Creature& creature = enemy ? static_cast<Stage::Cell::Creature&>(Build<abilitytest::Enemy>(ids, level))
                                                : Build(ids, level);
        ASSERT_EQ(creature.abilities.size(), ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const Ability& ability = *creature.abilities[i];
            const Costs& c = costs[i];
            // Start cost and surplus are compared without the factor: neither level nor side
            // changes them.
            EXPECT_FLOAT_EQ(ability.startCost, c.startCost) << c.id;
            EXPECT_EQ(ability.requiredSurplus, c.requiredSurplus) << c.id;
            EXPECT_NEAR(ability.cost, c.costPerSecond / 30 * factor, 1e-5f) << c.id << " level " << level << " enemy " << enemy;
        }
        engine::DestroyImmediate(creature.sceneObject());
    }
}

TEST_F(AbilityCosts, AnAbilityStartsOnlyWithItsStartCostAndSurplusInStock) {
    // The least stock is start cost plus surplus from the table above, for example 15 + 20 = 35
    // for Electro and 0 + 5 = 5 for Ink.
    struct Case { const char* id; float least; };
    for (auto [id, least] : {Case{"Electro", 35}, Case{"Pump", 35}, Case{"Speedup", 25}, Case{"Ink", 5}, Case{"Spinner", 5}}) {
        abilitytest::Player& creature = Build({id});
        Ability& ability = *creature.abilities[0];
        // Writing the field goes past SetStamina, so this does not show up in the payments.
        creature.stamina = least - 0.01f;
        creature.TryBeginAbility(0);
        EXPECT_FALSE(ability.inUse) << id;
        EXPECT_TRUE(creature.paid.empty()) << id << ": a refused start pays nothing";
        creature.stamina = least;
        creature.TryBeginAbility(0);
        EXPECT_TRUE(ability.inUse) << id;
        creature.TryBeginAbility(0);
        EXPECT_FALSE(ability.inUse) << id << ": the button ends it with stamina to spare";
        engine::DestroyImmediate(creature.sceneObject());
    }
}

TEST_F(AbilityCosts, AStepThatCannotBePaidEndsTheAbilityAndPaysNothing) {
    abilitytest::Player& creature = Build({"Speedup"});
    auto& speedup = Get<Stage::Cell::Speedup>(creature);
    // Movement begins before the ability, so that the check for it after the ability's end shows
    // that the end leaves it running.
    creature.TryBeginMove();
    creature.TryBeginAbility(0);
    ASSERT_TRUE(speedup.inUse);
    ASSERT_EQ(creature.behaviour, &speedup.behaviour);
    // Start cost and the first step's cost at once.
    EXPECT_EQ(creature.paid, (std::vector<float>{10, 25.0f / 30}));

    // Left with less than a step costs (the refill adds a sixth of a point a frame).
    creature.stamina = speedup.cost - 0.2f;
    creature.paid.clear();
    // A step costs 25 / 30 = 0.833 and the stock is 0.633. Even with the refill added first it
    // reaches about 0.8, still too little.
    Steps(1);
    EXPECT_FALSE(speedup.inUse);
    EXPECT_TRUE(creature.paid.empty());
    EXPECT_TRUE(creature.IsDefaultBehaviour()) << "OnEnd gave the steering back";
    EXPECT_TRUE(creature.moving);
    EXPECT_LT(creature.stamina, speedup.cost);
    // Two more refills bring the stock to about 1.13, enough for a step again, so a paying loop
    // that was still alive would leave an entry here.
    Steps(2);
    EXPECT_TRUE(creature.paid.empty()) << "the loop ended with the ability";
}

}  // namespace
