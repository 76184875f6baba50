// The automatic player in the running cell stage: where its policy steers, what it does after a
// death, and the record of a run.

#include "engine/core/time.h"
#include "game/app/scene.h"
#include "game/creature/creature_helper.h"
#include "game/scenes/direct_start.h"
#include "game/stage/cell/autoplay/auto_player.h"
#include "game/stage/cell/autoplay/autoplay.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/enemy.h"
#include "game/stage/cell/environment/kraken.h"
#include "game/stage/cell/environment/objects_controller.h"
#include "game/stage/cell/level.h"
#include "game/stage/cell/map.h"
#include "game/stage/cell/meat.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/power_ups_controller.h"
#include "tests/game/stage_cell_frame_fixture.h"

namespace {

using Stage::Cell::Autoplay;
using Stage::Cell::CreaturesController;
using engine::Vector3;

// EmptyStage clears the water, then Add and AddEpisodeObject put in just what a case needs, at
// offsets from the player. Most tests then run a single policy step and compare its heading with a
// direction.
class AutoplayTest : public frametest::StageFrameTest {
protected:
    // The stage with nothing in the water and no arrivals.
    void EmptyStage() {
        StartStage();
        for (auto* meat : engine.world().FindObjectsOfType<Stage::Cell::Meat>()) engine::DestroyImmediate(meat->sceneObject());
        Population().DeleteAllCreatures();
        // The countdown to the next arrival, set so high that none comes during a test.
        Population().newCreation = 1e9;
        Steps(1);
    }
    CreaturesController& Population() const { return *Stage().creaturesController; }
    // The kind is an index into the population's list of creatures, and the offset counts from the
    // player, not from the world's origin.
    Stage::Cell::Enemy& Add(int kind, Vector3 offset) {
        return Population().AddCreature(*Population().creatures[static_cast<std::size_t>(kind)], Player().Position() + offset);
    }
    // The first kind of enemy the player can neither eat nor be eaten by (-1: none).
    int HarmlessKind() {
        for (int kind = 0; kind < static_cast<int>(Population().creatures.size()); ++kind) {
            // About 42 units away (30 east and 30 north), so the probe is well clear of the player
            // while both sides are asked.
            Stage::Cell::Enemy& enemy = Add(kind, {30, 0, 30});
            const bool neither = !enemy.IsDangerousTo(Player()) && !Player().IsEatable(enemy);
            // The probe is removed before the answer is returned, so the water is empty again for
            // the caller.
            Population().DeleteCreature(enemy);
            Steps(1);
            if (neither) return kind;
        }
        return -1;
    }
    // One object of the episode's own controller, moved to `offset` from the player.
    engine::SceneObject& AddEpisodeObject(int episode, Vector3 offset) {
        Stage::Cell::Map& map = *Stage().map;
        map.BeginEpisode(episode);
        // Read after BeginEpisode, which puts the new episode's controller at the end of the list.
        Stage::Cell::ObjectsController& objects = *map.objectsControllers.back();
        // With the countdown at zero the update creates an object at once, and it is the last in
        // the list.
        objects.newCreation = 0;
        objects.RunUpdate();
        engine::SceneObject& object = *objects.objects.back();
        object.transform().SetPosition(Player().Position() + offset);
        return object;
    }
};

TEST_F(AutoplayTest, ItFleesWhatCanEatItAndSwimsToWhatItCanEat) {
    EmptyStage();
    Stage::Cell::AutoPlayer policy(Player());
    struct Case { int kind; Vector3 offset; Vector3 expected; const char* what; };
    for (auto [kind, offset, expected, what] : {Case{7, {4, 0, 0}, {-1, 0, 0}, "a big enemy east: west"},
                                                Case{0, {0, 0, 6}, {0, 0, 1}, "a bacterium north: north"},
                                                Case{1, {-7, 0, 0}, {-1, 0, 0}, "a small enemy west: west"}}) {
        Stage::Cell::Enemy& enemy = Add(kind, offset);
        // Ends the enemy's own movement, so that it stands still when the policy looks at it.
        enemy.TryEndMove();
        policy.Step(Stage());
        // For headings of length 1 a dot product above 0.9 means within about 26 degrees of the
        // expected direction.
        EXPECT_GT(Vector3::Dot(policy.heading, expected), 0.9f) << what;
        EXPECT_TRUE(Player().moving) << what;
        // Removed, with a step after it, so that the next case meets its own enemy alone.
        Population().DeleteCreature(enemy);
        Steps(1);
    }
}

TEST_F(AutoplayTest, ItKeepsClearOfCreaturesThatHurtButCannotEatIt) {
    EmptyStage();
    // The kind is found by asking the creatures themselves, so the test does not depend on a fixed
    // index.
    const int kind = HarmlessKind();
    ASSERT_GE(kind, 0) << "no built-in enemy of the player's own size";
    Stage::Cell::Enemy& enemy = Add(kind, {0, 0, 3});
    enemy.TryEndMove();
    Stage::Cell::AutoPlayer policy(Player());
    policy.Step(Stage());
    EXPECT_GT(Vector3::Dot(policy.heading, {0, 0, -1}), 0.9f);
}

TEST_F(AutoplayTest, ItSteersRoundTheOceansObjectsUnlessItsMealIsThere) {
    struct Case { int episode; Vector3 object; bool prey; Vector3 expected; const char* what; };
    for (auto [episode, object, prey, expected, what] :
         {Case{1, {3, 0, 0}, false, {-1, 0, 0}, "a puffer east: west"},
          Case{1, {3, 0, 0}, true, {1, 0, 0}, "a bacterium by the puffer east: east"},
          Case{3, {0, 0, 3}, false, {0, 0, -1}, "ice north: south"},
          Case{5, {-3, 0, 0}, false, {1, 0, 0}, "seaweed west: east"},
          Case{9, {12, 0, 0}, false, {-1, 0, 0}, "a kraken 12 east: west"},
          Case{9, {12, 0, 0}, true, {-1, 0, 0}, "a bacterium by the kraken: still west"}}) {
        // Starting afresh for each row keeps the episode and object of the row before out of this
        // one.
        EmptyStage();
        engine::SceneObject& added = AddEpisodeObject(episode, object);
        // The kraken's holder keeps a position of its own beside the transform, so it has to be
        // brought along after the move.
        if (auto* kraken = added.GetComponent<Stage::Cell::Kraken::Holder>()) kraken->position = added.transform().position();
        // The prey lies one unit north of the object, so the way to it is not quite the expected
        // one: for (3, 0, 1) the dot product with east is 3 / 3.16, about 0.95, still above the
        // 0.8 asked for.
        if (prey) Add(0, object + Vector3{0, 0, 1}).TryEndMove();
        Stage::Cell::AutoPlayer policy(Player());
        policy.Step(Stage());
        EXPECT_GT(Vector3::Dot(policy.heading, expected), 0.8f) << what;
    }
}

TEST_F(AutoplayTest, ItTakesAPowerUpWhenHurtOrTiredAndHuntsOtherwise) {
    struct Case { bool health; float lost; float tired; Vector3 expected; const char* what; };
    for (auto [health, lost, tired, expected, what] :
         {Case{true, 0, 0, {-1, 0, 0}, "well: the prey west"},
          Case{true, 50, 0, {0, 0, 1}, "hurt: the health power-up north"},
          Case{false, 0, 80, {0, 0, 1}, "tired: the stamina power-up north"},
          Case{false, 50, 0, {-1, 0, 0}, "hurt: not the stamina power-up"}}) {
        EmptyStage();
        // SetHealth and SetStamina take a change, not a new value, so a row with 0 leaves the
        // player as it was.
        Player().SetHealth(-lost);
        Player().SetStamina(-tired);
        Stage::Cell::PowerUpsController& powerUps = *Stage().powerUpsController;
        // The power-up is 4 away and the prey 6, so a heading west shows that the nearer thing was
        // passed over by choice.
        const Vector3 north = Player().Position() + Vector3{0, 0, 4};
        if (health) powerUps.CreateHealthPowerUp(north);
        else powerUps.CreateStaminaPowerUp(north);
        Add(0, {-6, 0, 0}).TryEndMove();
        Stage::Cell::AutoPlayer policy(Player());
        policy.Step(Stage());
        EXPECT_GT(Vector3::Dot(policy.heading, expected), 0.9f) << what;
    }
}

TEST_F(AutoplayTest, ADeathIsCountedAndTheLevelStartsAgain) {
    EmptyStage();
    auto& autoplay = engine::SceneObject::Create("Autoplay").AddComponent<Autoplay>();
    // Set above zero so that the level's restart can be told from a mere revive.
    Level().Progress = 0.5f;
    Steps(1);
    // A loss far beyond the player's health, so it dies within this call; the next line checks
    // that before any step is run.
    Player().SetHealth(-1000);
    ASSERT_EQ(Stage().gameState, Stage::Cell::Controller::GameState::GameOver);
    // These steps give the Autoplay component time to count the death and start the level again.
    Steps(2);
    EXPECT_EQ(autoplay.record.deaths, 1);
    EXPECT_EQ(Stage().gameState, Stage::Cell::Controller::GameState::Playing);
    EXPECT_FLOAT_EQ(Level().Progress, 0) << "the restart of the level, not the revive";
    EXPECT_GT(Player().health, 0);
}

// The stage is not started beforehand as in the other tests, so the run itself has to step through
// the loading.
TEST_F(AutoplayTest, ARunCountsTheFramesThatLoadTheStage) {
    DirectStart::Open(CreatureHelper::LoadBuildInSlot(DirectStart::defaultCreature));
    Scene::Load(SceneName::CellStage);
    // Read after the load is requested, so the difference covers just the frames stepped by Run.
    const long long before = engine::Time::frameCount;
    const Autoplay::Record record = Autoplay::Run(engine, 40, 0);
    EXPECT_EQ(engine::Time::frameCount - before, 40) << "frames stepped";
    EXPECT_EQ(record.frames, 40) << "frames recorded";
    EXPECT_LT(record.worstFrameMs, 1000) << "the loading frame is no simulation";
}

TEST_F(AutoplayTest, ARunRecordsItsFramesArrivalsAndMeals) {
    StartStage();
    const Autoplay::Record record = Autoplay::Run(engine, 600, 1);
    EXPECT_EQ(record.frames, 600);
    // The run has to fill the water at least once up to the population's limit.
    EXPECT_GE(record.enemiesSpawned, CreaturesController::maxAmountOfEnemies);
    EXPECT_LE(record.enemiesEaten, record.enemiesSpawned);
    EXPECT_GT(record.meanFrameMs, 0);
    EXPECT_GE(record.worstFrameMs, record.meanFrameMs);
    const std::string json = record.Json();
    // Frames is the one key checked with its value, since 600 is known beforehand; the others
    // depend on how the run went.
    for (const char* key : {"\"levelsWon\":", "\"deaths\":", "\"frames\":600", "\"enemiesSpawned\":", "\"enemiesEaten\":",
                            "\"meanFrameMs\":", "\"worstFrameMs\":"})
        EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.back(), '}');
}

}  // namespace
