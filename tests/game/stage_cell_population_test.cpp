// The creature population in the running cell stage: the templates it prepares, the pace and
// the cap of arrivals, the choice of a kind, leaving the area, the restart, and the level
// change with its shrinking, its size classes and its new templates.

#include <algorithm>
#include <array>

#include "engine/core/time.h"
#include "engine/physics/sphere_collider.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/enemy.h"
#include "game/stage/cell/level.h"
#include "game/stage/cell/meat.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/sensor.h"
#include "tests/game/stage_cell_frame_fixture.h"

namespace {

using Stage::Cell::CreaturesController;
using Stage::Cell::Enemy;
using engine::Vector3;

class PopulationTest : public frametest::StageFrameTest {
protected:
    void SetUp() override {
        StartStage();
        // Nothing ends the run early: the tests watch the population, not the fights.
        Player().immortal = true;
    }
    CreaturesController& Population() const { return *Stage().creaturesController; }
    // An empty slot is listed as 99, which matches no real size, so a missing template fails the
    // comparison instead of being dereferenced.
    std::vector<int> TemplateSizes() const {
        std::vector<int> sizes;
        for (auto& kind : Population().creatures) sizes.push_back(kind ? kind->GetComponent<Enemy>()->size : 99);
        return sizes;
    }
    // Puts in a creature of a chosen kind at a chosen place, past the random draw. The kind is an
    // index into the templates: 0 is the bacterium, and the pairs 1-2, 3-4, 5-6 and 7-8 are the
    // size groups.
    Enemy& Add(int kind, Vector3 at) { return Population().AddCreature(*Population().creatures[static_cast<std::size_t>(kind)], at); }
    // Compares addresses, so it tells whether the population still lists this very creature. One
    // that was released is off the list but can still exist.
    bool Runs(const Enemy& enemy) const {
        const auto& list = Population().enemies;
        return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.get() == &enemy; });
    }
};

TEST_F(PopulationTest, TheStageStartsWithNineTemplatesInFourSizeGroups) {
    CreaturesController& population = Population();
    EXPECT_EQ(TemplateSizes(), (std::vector<int>{-2, -1, -1, 0, 0, 1, 1, 2, 2}));
    EXPECT_FLOAT_EQ(population.bacteriaProbability, 0.4f) << "40 % bacteria at the first level";
    auto* area = population.GetComponent<engine::SphereCollider>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->isTrigger());
    EXPECT_FLOAT_EQ(area->radius(), 30);
    for (auto& kind : population.creatures) {
        EXPECT_FALSE(kind->activeInHierarchy()) << "templates wait inactive";
        EXPECT_TRUE(kind->GetComponent<Enemy>()->sensor) << kind->name;
    }

    // A copy swims at half its template's speed, has its own sensor and leads with its jaws.
    const Enemy& kind = *population.creatures[3]->GetComponent<Enemy>();
    Enemy& enemy = Add(3, {0, 0, 15});
    EXPECT_FLOAT_EQ(enemy.speed, kind.speed / 2);
    ASSERT_TRUE(enemy.sensor);
    EXPECT_NE(enemy.sensor.get(), kind.sensor.get());
    EXPECT_FALSE(enemy.mouths.empty()) << "every shipped enemy has a jaw";
    EXPECT_TRUE(enemy.moving);
    EXPECT_TRUE(Runs(enemy));
}

TEST_F(PopulationTest, ArrivalsComeAtAPaceThatSlowsWithTheCrowdUpToEleven) {
    CreaturesController& population = Population();
    double lastArrival = -1;
    int before = population.amountOfEnemies, most = 0, crowdAtLastArrival = 0;
    int checked = 0;
    // Gives the crowd 720 frames at most to reach the cap and stops as soon as it is there.
    for (int frame = 0; frame < 60 * 12 && most < CreaturesController::maxAmountOfEnemies; ++frame) {
        Steps(1);
        const int now = population.amountOfEnemies;
        most = std::max(most, now);
        if (now > before) {
            ASSERT_EQ(now, before + 1) << "one arrival per frame";
            const double at = engine::Time::timeSinceLevelLoad;
            // The first arrival has none before it to measure from, so it just sets the starting
            // point.
            if (lastArrival >= 0) {
                // The wait is set by the crowd when the last one came.
                const double least = 0.27 + 0.035 * crowdAtLastArrival;
                EXPECT_GE(at - lastArrival, least - 1e-6) << "after " << crowdAtLastArrival << " enemies";
                // Arrivals happen on frames, so one can come up to a frame of 1/60 s after it is
                // due. With 4 enemies the wait is 0.27 + 4 x 0.035 = 0.41 s, and up to about 0.427
                // s is accepted.
                EXPECT_LE(at - lastArrival, least + 1.0 / 60 + 1e-6) << "after " << crowdAtLastArrival << " enemies";
                ++checked;
            }
            lastArrival = at;
            crowdAtLastArrival = now;
        }
        before = now;
    }
    ASSERT_EQ(most, CreaturesController::maxAmountOfEnemies);
    EXPECT_GE(checked, 5);
    Steps(60);
    EXPECT_EQ(population.amountOfEnemies, CreaturesController::maxAmountOfEnemies) << "no more than eleven";

    // One goes: the next comes 0.27 + 11 x 0.035 s after the eleventh at the earliest.
    const double eleventh = population.newCreation - 0.27 - 11 * 0.035;
    population.DeleteCreature(*population.enemies.front());
    while (population.amountOfEnemies < CreaturesController::maxAmountOfEnemies) Steps(1);
    EXPECT_GE(engine::Time::timeSinceLevelLoad - eleventh, 0.655 - 1e-6);
}

TEST_F(PopulationTest, TheKindOfAnArrivalFavoursBacteriaAndSmallGroups) {
    CreaturesController& population = Population();
    std::array<int, 9> counts{};
    constexpr int draws = 20000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(population.DrawTemplateIndex())];
    // The group shares are taken among the draws that are not bacteria, about 12000 of the 20000.
    // The three checked below leave some 0.21 for the group of kinds 5 and 6.
    const double enemies = draws - counts[0];
    EXPECT_NEAR(counts[0] / double(draws), 0.4, 0.015) << "bacteria";
    EXPECT_NEAR((counts[1] + counts[2]) / enemies, 0.387, 0.02) << "the smallest group";
    EXPECT_NEAR((counts[3] + counts[4]) / enemies, 0.308, 0.02);
    EXPECT_NEAR((counts[7] + counts[8]) / enemies, 0.096, 0.015) << "the biggest group";
    // Steps through the pairs 1-2, 3-4, 5-6 and 7-8. The two counts of a pair may differ by 12 %
    // of the first.
    for (int kind = 1; kind < 9; kind += 2)
        EXPECT_NEAR(counts[static_cast<std::size_t>(kind)], counts[static_cast<std::size_t>(kind) + 1], 0.12 * counts[static_cast<std::size_t>(kind)])
            << "both kinds of a group";
}

TEST_F(PopulationTest, WhatDriftsOutOfTheAreaIsDeletedAndTheRestartClearsTheRest) {
    CreaturesController& population = Population();
    Enemy& leaving = Add(1, {0, 0, 25});
    Enemy& staying = Add(2, {0, 0, -25});
    // A Ref turns empty when its object is destroyed, so it can be asked afterwards, when the
    // plain reference must no longer be used.
    engine::Ref<Enemy> gone(&leaving);
    Stage::Cell::Meat* meat = engine.world().FindObjectOfType<Stage::Cell::Meat>();
    ASSERT_TRUE(meat);
    engine::Ref<Stage::Cell::Meat> drifting(meat);
    // The enemies start at 25, inside the area's radius of 30, and get two steps there before one
    // is moved out to 33.
    Steps(2);
    leaving.SetPosition({0, 0, 33});
    meat->SetPosition({40, 0, 0});
    Steps(2);
    EXPECT_FALSE(gone) << "an enemy 33 units away is deleted";
    EXPECT_FALSE(drifting) << "meat that drifts away is destroyed";
    EXPECT_TRUE(Runs(staying));

    engine::Ref<Enemy> left(&staying);
    Stage().Restart();
    EXPECT_EQ(population.amountOfEnemies, 0);
    EXPECT_TRUE(population.enemies.empty());
    // The restart empties the list at once, but the creature itself is gone only after the next
    // step.
    Steps(1);
    EXPECT_FALSE(left);
}

TEST_F(PopulationTest, AWonLevelShrinksEveryoneAndRenewsTheKinds) {
    CreaturesController& population = Population();
    // No food about and far apart, so that nobody eats or meets another before the level ends.
    for (auto* meat : engine.world().FindObjectsOfType<Stage::Cell::Meat>()) engine::DestroyImmediate(meat->sceneObject());
    Enemy& bacterium = Add(0, {14, 0, 0});
    Enemy& smallest = Add(1, {-14, 0, 0});
    Enemy& middle = Add(3, {0, 0, 14});
    // The four stand 14 from the centre on different sides, so neighbours are nearly 20 apart.
    // Their sizes are -2, -1, 0 and 1, one for each case of the level change.
    Enemy& big = Add(5, {0, 0, -14});
    // Half the health is taken so that the kept fraction can be told from a refill when the size,
    // and with it the maximum, changes.
    middle.SetHealth(-middle.maxHealth / 2);
    const engine::Ref<Enemy> refs[] = {&bacterium, &smallest, &middle, &big};

    Level().AddProgress(1);
    EXPECT_TRUE(Stage().IsSuspended()) << "the stage stands still while everyone shrinks";
    Steps(60);
    EXPECT_TRUE(Stage().IsSuspended());
    EXPECT_LT(middle.transform().lossyScale().x, 1.2f) << "half way";
    // The shrinking is still going on after 60 frames and must be over after 60 + 64 = 124.
    Steps(64);
    ASSERT_EQ(Stage().gameState, Stage::Cell::Controller::GameState::Playing);
    for (const auto& ref : refs) ASSERT_TRUE(ref) << "nobody was lost in the change";

    EXPECT_EQ(Level().Id(), 1);
    // Released means off the list but not destroyed: the reference is still good, and the size
    // stays at -1 while the larger ones go down by one.
    EXPECT_FALSE(Runs(smallest)) << "the smallest are released";
    EXPECT_EQ(smallest.size, -1);
    EXPECT_TRUE(Runs(bacterium));
    EXPECT_EQ(bacterium.size, -2) << "bacteria keep their size";
    EXPECT_EQ(middle.size, -1);
    EXPECT_NEAR(middle.HealthState(), 0.5f, 1e-4f) << "the health fraction is kept";
    // The sensor's world scale is back at 1 although the body has become smaller, so its reach
    // does not shrink with the creature.
    EXPECT_NEAR(middle.sensor->transform().lossyScale().x, 1, 1e-4f) << "it senses as far as before";
    EXPECT_EQ(big.size, 0);
    EXPECT_NEAR(Player().transform().localScale().x, 1, 1e-4f);
    // With no parent the local scale checked above is also the player's scale in the world.
    EXPECT_EQ(Player().transform().parent(), nullptr);
    // The last pair now comes in size 1 instead of 2, so four of the nine templates share that
    // size.
    EXPECT_EQ(TemplateSizes(), (std::vector<int>{-2, -1, -1, 0, 0, 1, 1, 1, 1}));
    EXPECT_NEAR(population.bacteriaProbability, 0.4f, 1e-6f) << "set when the stage starts";
}

}  // namespace
