// The automatic player in the running cell stage: where its policy steers, what it does after a
// death, and the record of a run.

#include "game/stage/cell/autoplay/auto_player.h"
#include "game/stage/cell/autoplay/autoplay.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/enemy.h"
#include "game/stage/cell/meat.h"
#include "tests/game/stage_cell_frame_fixture.h"

namespace {

using Stage::Cell::Autoplay;
using Stage::Cell::CreaturesController;
using engine::Vector3;

class AutoplayTest : public frametest::StageFrameTest {
protected:
    // The stage with nothing in the water and no arrivals.
    void EmptyStage() {
        StartStage();
        for (auto* meat : engine.world().FindObjectsOfType<Stage::Cell::Meat>()) engine::DestroyImmediate(meat->sceneObject());
        Population().DeleteAllCreatures();
        Population().newCreation = 1e9;
        Steps(1);
    }
    CreaturesController& Population() const { return *Stage().creaturesController; }
    Stage::Cell::Enemy& Add(int kind, Vector3 offset) {
        return Population().AddCreature(*Population().creatures[static_cast<std::size_t>(kind)], Player().Position() + offset);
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
        enemy.TryEndMove();
        policy.Step(Stage());
        EXPECT_GT(Vector3::Dot(policy.heading, expected), 0.9f) << what;
        EXPECT_TRUE(Player().moving) << what;
        Population().DeleteCreature(enemy);
        Steps(1);
    }
}

TEST_F(AutoplayTest, ADeathIsCountedAndTheLevelStartsAgain) {
    EmptyStage();
    auto& autoplay = engine::SceneObject::Create("Autoplay").AddComponent<Autoplay>();
    Level().Progress = 0.5f;
    Steps(1);
    Player().SetHealth(-1000);
    ASSERT_EQ(Stage().gameState, Stage::Cell::Controller::GameState::GameOver);
    Steps(2);
    EXPECT_EQ(autoplay.record.deaths, 1);
    EXPECT_EQ(Stage().gameState, Stage::Cell::Controller::GameState::Playing);
    EXPECT_FLOAT_EQ(Level().Progress, 0) << "the restart of the level, not the revive";
    EXPECT_GT(Player().health, 0);
}

TEST_F(AutoplayTest, ARunRecordsItsFramesArrivalsAndMeals) {
    StartStage();
    const Autoplay::Record record = Autoplay::Run(engine, 600, 1);
    EXPECT_EQ(record.frames, 600);
    EXPECT_GE(record.enemiesSpawned, CreaturesController::maxAmountOfEnemies);
    EXPECT_LE(record.enemiesEaten, record.enemiesSpawned);
    EXPECT_GT(record.meanFrameMs, 0);
    EXPECT_GE(record.worstFrameMs, record.meanFrameMs);
    const std::string json = record.Json();
    for (const char* key : {"\"levelsWon\":", "\"deaths\":", "\"frames\":600", "\"enemiesSpawned\":", "\"enemiesEaten\":",
                            "\"meanFrameMs\":", "\"worstFrameMs\":"})
        EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.back(), '}');
}

}  // namespace
