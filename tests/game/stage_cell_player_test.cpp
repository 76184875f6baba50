// The player's creature and the level's progress: growth by eating, bites, the level's victory
// and the restart after a defeat.

#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/particles/particle_emitter.h"
#include "engine/storage/stored_settings.h"
#include "game/app/global_data.h"
#include "game/app/other_utils.h"
#include "game/stage/cell/blood_stain.h"
#include "engine/camera/camera.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/windows_controller.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/defeat_window.h"
#include "game/stage/cell/map.h"
#include "game/stage/cell/meat.h"
#include "game/stage/cell/meat_controller.h"
#include "game/stage/cell/stage_end_window.h"
#include "game/stage/cell/state_bar.h"
#include "game/stage/cell/stock.h"
#include "game/stage/cell/level.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/ui.h"
#include "tests/game/builtin_enemies.h"
#include "tests/game/stage_cell_fixture.h"
#include "tests/game/temp_folders.h"

namespace {

using celltest::TestCreature;
using Stage::Cell::Player;

// An opened creature at stage level 0 with its enemy queue filled from 31 built-in creatures,
// a stage controller with its level and UI, and the player's creature in it.
class PlayerTest : public celltest::CellTest {
protected:
    PlayerTest() {
        gametest::FillFixtureCatalogue(stock);
        gametest::WriteBuiltInEnemies(folders.assets());
        GlobalData::playerCreature = std::make_shared<PlayerCreatureData>(OtherUtils::UUID());
        // The queue is filled from the stock, so the catalogue has to be in it by now. Progress()
        // is first used here, after the player's creature has been set.
        Progress().creaturesInfo.Fill(stock, Stage::Cell::CreaturesIdFactory(), Stage::Cell::Level::queuedCreatureLevels, -1);

        // The stage frame as the scene lays it out, with what the player reaches: its bars, the
        // defeat and stage-end windows, the map, the population and the blood template.
        engine::SceneObject& stage = engine::SceneObject::Create("Stage");
        controller = &stage.AddComponent<Stage::Cell::Controller>();
        auto& map = stage.AddComponent<Stage::Cell::Map>();
        auto& ocean = engine::SceneObject::Create("Ocean").AddComponent<engine::MeshRenderer>();
        ocean.SetSharedMaterial(engine::Material::Create("Ocean"));
        map.background = &ocean;
        controller->map = &map;
        auto& creatures = stage.AddComponent<Stage::Cell::CreaturesController>();
        creatures.buildCreatureData.emplace(nullptr, nullptr, stock, behaviour);
        controller->creaturesController = &creatures;

        // What hangs under this inactive object is inactive in the hierarchy too, so the blood,
        // the windows and the meat template can serve as sources for copies without taking part in
        // the scene.
        templates = &engine::SceneObject::Create("Templates");
        templates->SetActive(false);
        engine::SceneObject& blood = engine::SceneObject::Create("Blood", &templates->transform());
        blood.AddComponent<engine::ParticleEmitter>();
        auto& stageStock = stage.AddComponent<Stage::Cell::Stock>();
        stageStock.blood = &blood;
        controller->stock = &stageStock;

        ui = &stage.AddComponent<Stage::Cell::UI>();
        // The UI and the controller point at each other. Both links, the bars and the windows are
        // in place before the UI's Begin below.
        ui->controller = controller;
        controller->ui = ui;
        ui->canvas = &engine::SceneObject::Create("Canvas");
        ui->healthBar = &Bar("HealthBar");
        ui->staminaBar = &Bar("StaminaBar");
        ui->defeatWindow = &engine::SceneObject::Create("DefeatWindow", &templates->transform());
        ui->defeatWindow->AddComponent<Stage::Cell::DefeatWindow>();
        ui->stageEndWindow = &engine::SceneObject::Create("StageEndWindow", &templates->transform());
        ui->stageEndWindow->AddComponent<Stage::Cell::StageEndWindow>();
        ui->Begin({});

        // The controller takes the player over before the player's size is first read.
        player = &MakeCreature<Player>(0, "Player", [this](Player& p) {
            p.controller = controller;
            controller->Begin(p, std::make_shared<Stage::Cell::CreaturesIdFactory>());
        });
    }
    // The creature is held in a static of GlobalData, which outlives the fixture. Without the
    // reset the next test would start with this one's creature and progress.
    ~PlayerTest() override { GlobalData::playerCreature.reset(); }

    // Builds a bar under the canvas and links its rect transform by hand, since there is no scene
    // here to supply the link that Fill reads.
    Stage::Cell::StateBar& Bar(const std::string& name) {
        engine::SceneObject& object = engine::SceneObject::Create(name, &ui->canvas->transform());
        auto& bar = object.AddComponent<Stage::Cell::StateBar>();
        bar.rectTransform_ = &object.AddComponent<engine::RectTransform>();
        return bar;
    }
    // The bar's fill as a fraction of full.
    static float Fill(const engine::Ref<Stage::Cell::StateBar>& bar) {
        return bar->rectTransform_->sizeDelta().x / Stage::Cell::StateBar::width;
    }

    // Two kinds of progress are in play: Progress().level is the stage's level number, which is
    // saved, while Level().Progress is the filled fraction of the present level, which wins at 1.
    static Stage::Cell::StageProgress& Progress() { return *GlobalData::GetStageProgress<Stage::Cell::StageProgress>(); }
    Stage::Cell::Level& Level() { return *controller->level; }

    // Eats `count` fresh creatures of `size`.
    void EatCreatures(int count, int size) {
        // Calls Eat directly, with no contact and no physics step in between, so the results
        // depend on the number and size of the meals alone.
        for (int i = 0; i < count; ++i) player->Eat(MakeCreature(size, "Prey"));
    }

    // Records nothing: the build data only needs a behaviour to point at.
    struct NoHooks : BuildedCreatures::Behaviour {
        void OnCreateUpgrade(BuildedUpgrade::Data&) override {}
        void OnCreateUpgrades(const std::string&) override {}
        void OnCreateUpgrades(const std::shared_ptr<BuildedUpgrade>&) override {}
        void OnCreateCreature(engine::Component&) override {}
        void OnCreatureCreated(CreatureBuilder&) override {}
    };

    TempFolders folders;
    Stage::Cell::StageStock stock;
    NoHooks behaviour;
    engine::SceneObject* templates = nullptr;
    Stage::Cell::Controller* controller = nullptr;
    Stage::Cell::UI* ui = nullptr;
    Player* player = nullptr;
};

TEST_F(PlayerTest, ThirtyFiveBacteriaOrTwelveSmallCreaturesWinALevel) {
    struct Case { int size; int meals; };
    // A level takes 700 points. A small creature gives 60, as the next test shows with 11 of them:
    // the eleventh meal makes 660 and the twelfth 720, which wins. For bacteria 35 meals fit 20
    // points each, 680 after 34 and 700 after the last.
    for (auto [size, meals] : {Case{-2, 35}, Case{-1, 12}}) {
        // Read anew for each case, because the case before has already raised it by one.
        const int level = Progress().level;
        EatCreatures(meals - 1, size);
        EXPECT_EQ(Progress().level, level) << size;
        EXPECT_LT(Level().Progress, 1) << size;
        EatCreatures(1, size);
        EXPECT_EQ(Progress().level, level + 1) << size;
        Level().Restart();
        Steps(1);
    }
}

TEST_F(PlayerTest, ElevenSmallCreaturesLeaveTheLevelAtSixHundredSixtyOfSevenHundred) {
    // Starts from 20 health so that the healing has room: 11 meals of 6 give 66 and end at 86,
    // below the maximum of 100, where a cap would hide the amount.
    player->SetHealth(-80);
    EatCreatures(11, -1);
    EXPECT_NEAR(Level().Progress, 660.0f / 700.0f, 1e-5f);
    EXPECT_FLOAT_EQ(player->health, 20 + 11 * 6);
    EXPECT_FLOAT_EQ(Fill(ui->healthBar), player->health / 100);
}

TEST_F(PlayerTest, ProgressGrowsTheBodyAndTheFoodSizeButNeverTheSizeClass) {
    struct Case { float progress; float scale; int foodSize; };
    // The scale is 1 plus half the progress: 0.5 gives 1.25 and 0.7 gives 1.35. The food size goes
    // up to 1 somewhere between these two.
    for (auto [progress, scale, foodSize] : {Case{0, 1, 0}, Case{0.5f, 1.25f, 0}, Case{0.7f, 1.35f, 1}}) {
        // Each case has to start from zero. Added up, 0.5 and 0.7 would pass 1 and win the level
        // instead of showing the growth.
        Level().Progress = 0;
        player->AddProgress(progress);
        EXPECT_NEAR(player->transform().localScale().x, scale, 1e-5f) << progress;
        // Size() gives the food size, which follows the progress, while the field size is the
        // class and stays 0. Code that needs one of them must not take the other.
        EXPECT_EQ(player->Size(), foodSize) << progress;
        EXPECT_EQ(player->size, 0);
        EXPECT_FLOAT_EQ(player->maxHealth, 100);
    }
}

TEST_F(PlayerTest, BitesCostTwentyAndTenPerSizeOfTheBiterAndCreatureDamageIsCutByAFifth) {
    TestCreature& enemy = MakeCreature(1, "Enemy");
    enemy.team = player->team + 1;
    player->OnEat(enemy);
    // A biter of size 1 costs 20 + 10 x 1 = 30, so 100 falls to 70. The bite counts in full,
    // without the cut of a fifth.
    EXPECT_FLOAT_EQ(player->health, 70);
    EXPECT_TRUE(engine::World::current().FindObjectOfType<Stage::Cell::BloodStain>()) << "a blood stain is spilled";

    TestCreature& spiky = MakeCreature(0, "Spiky");
    spiky.team = player->team + 1;
    // Damage that comes from a creature is cut by a fifth: 50 becomes 40, and 70 falls to 30.
    EXPECT_TRUE(player->TrySetHealth(spiky, -50));
    EXPECT_FLOAT_EQ(player->health, 30);
    EXPECT_FLOAT_EQ(Fill(ui->healthBar), 0.3f);
}

TEST_F(PlayerTest, AnImmortalPlayerTakesNoDamageAndItsBarStays) {
    // Some health is lost before the player becomes immortal, so that the bar has to stay at 0.8
    // and a bar that is simply full would fail.
    player->SetHealth(-20);
    player->immortal = true;
    player->SetHealth(-50);
    EXPECT_FLOAT_EQ(player->health, 80);
    EXPECT_FLOAT_EQ(Fill(ui->healthBar), 0.8f);
}

TEST_F(PlayerTest, TheStaminaBarFollowsTheStamina) {
    player->SetStamina(-40);
    EXPECT_FLOAT_EQ(Fill(ui->staminaBar), 0.6f);
    // Over GlobalInfo::fps steps the stamina recovers by 5 of its 100, which moves the bar from
    // 0.6 to 0.65.
    Steps(GlobalInfo::fps);
    EXPECT_NEAR(Fill(ui->staminaBar), 0.65f, 1e-4f);
}

TEST_F(PlayerTest, AWonLevelRaisesTheStageLevelAfterTheControllerDecidedAndSavesIt) {
    // One win from here leads to level 30, which is still a plain level change. The next win, at
    // level 30, ends the stage, so both outcomes are seen in one run.
    Progress().level = 29;
    // Taken before the win, as a copy of the id, because the win shifts the queue. One level uses
    // up two creatures, so the third in the queue must be the first afterwards.
    const std::string front = Progress().creaturesInfo.current[2]->id;
    // The level is empty, so adding 1 fills it in a single call.
    player->AddProgress(1);
    EXPECT_EQ(Progress().level, 30);
    EXPECT_FLOAT_EQ(Level().Progress, 0);
    EXPECT_FALSE(dynamic_cast<Stage::Cell::StageEndWindow*>(ui->windowsController->LastWindow())) << "a level change";
    EXPECT_EQ(Progress().creaturesInfo.current.front()->id, front) << "the enemy queue moved on by one level";
    // What was stored is the new level.
    EXPECT_EQ(PlayerCreatureData::Progress::Load(GlobalData::playerCreature->id).stageProgress->level, 30);

    // Winning at the last level ends the stage, and the counter still rises.
    Level().Progress = 0;
    player->AddProgress(1);
    EXPECT_EQ(Progress().level, 31);
    EXPECT_TRUE(dynamic_cast<Stage::Cell::StageEndWindow*>(ui->windowsController->LastWindow()));
    EXPECT_EQ(controller->gameState, Stage::Cell::Controller::GameState::Suspended);
    EXPECT_EQ(PlayerCreatureData::Progress::Load(GlobalData::playerCreature->id).stageProgress->level, 31);
}

TEST_F(PlayerTest, DyingHidesThePlayerAndRestartingBringsItBackWithFullStamina) {
    // Leaves 40 stamina, so that the 100 found after the restart is a real refill.
    player->SetStamina(-60);
    // Health is not clamped at zero: 100 - 130 leaves -30, and the refill in Restart counts from
    // there.
    player->SetHealth(-130);
    EXPECT_TRUE(player->death);
    EXPECT_FALSE(player->sceneObject().activeSelf());
    EXPECT_EQ(controller->gameState, Stage::Cell::Controller::GameState::GameOver);
    EXPECT_TRUE(dynamic_cast<Stage::Cell::DefeatWindow*>(ui->windowsController->LastWindow()));

    player->Restart();
    EXPECT_TRUE(player->sceneObject().activeSelf());
    EXPECT_FALSE(player->death);
    EXPECT_FLOAT_EQ(player->stamina, 100);
    // The killing blow went 30 below 0: the refill leaves the player 30 short.
    EXPECT_FLOAT_EQ(player->health, 70);
    // The player is stunned right after the restart and is free again after one step, so code that
    // acts at once after Restart meets a stunned player.
    EXPECT_TRUE(player->Stun()) << "its state is reset";
    Steps(1);
    EXPECT_FALSE(player->Stun());
}

// An enemy with a drawn body (model child 0, its mesh child 1), as the stage's camera sees it.
class DrawnEnemy : public TestCreature {
    ENGINE_COMPONENT(DrawnEnemy)
public:
    bool IsEnemy() const override { return true; }
};

TEST_F(PlayerTest, AnEnemyKilledOnScreenFallsApartAndOffScreenItOnlyDies) {
    auto& meatTemplate = engine::SceneObject::Create("MeatTemplate", &templates->transform());
    meatTemplate.tag = "Meat";
    meatTemplate.AddComponent<engine::Rigidbody>();
    auto& meatController = engine::SceneObject::Create("Meat").AddComponent<Stage::Cell::MeatController>();
    meatController.meatTemplate = &meatTemplate;
    controller->meatController = &meatController;
    auto& camera = engine::SceneObject::Create("Camera").AddComponent<engine::Camera>();
    // The camera hangs 20 above the origin and is turned by 90 degrees about x to look straight
    // down. The enemy at the origin is in its view, and the one 500 along x is far outside.
    camera.transform().SetPositionAndRotation({0, 20, 0}, engine::Quaternion::Euler(90, 0, 0));

    struct Case { engine::Vector3 at; int meat; };
    for (auto [at, meat] : {Case{{0, 0, 0}, 4}, Case{{500, 0, 0}, 0}}) {
        // The controller is handed over in the setup callback, as for the player, so the enemy has
        // it before its death needs the camera, the meat and the blood.
        DrawnEnemy& enemy = MakeCreature<DrawnEnemy>(1, "Enemy", [this](DrawnEnemy& e) { e.controller = controller; });
        engine::SceneObject& model = engine::SceneObject::Create("Model", &enemy.transform());
        // The skeleton is created first to take child index 0, which leaves index 1 for the mesh.
        // With the two swapped the mesh would not be where the body's layout has it.
        engine::SceneObject::Create("Skeleton", &model.transform());
        engine::SceneObject& cube = engine::SceneObject::Create("Cube", &model.transform());
        cube.AddComponent<engine::MeshRenderer>().mesh = engine::Primitives::Sphere(4, 6);
        enemy.SetPosition(at);
        // Far more than the health of a creature of this size, so one call kills it. The meat and
        // the stain are counted without a step in between, so they have to appear within this
        // call.
        enemy.SetHealth(-1000);
        EXPECT_TRUE(enemy.death);
        EXPECT_EQ(static_cast<int>(engine::World::current().FindObjectsOfType<Stage::Cell::Meat>().size()), meat) << at.x;
        auto* stain = engine::World::current().FindObjectOfType<Stage::Cell::BloodStain>();
        EXPECT_EQ(stain != nullptr, meat > 0) << at.x;
        if (stain) {
            EXPECT_FLOAT_EQ(stain->transform().localScale().x, 1.5f) << "scaled like the body";
        }
        // Clears the meat and the stains of this case. Destroyed objects are gone after the next
        // step, so without it the second case, which expects none, could still find the four
        // pieces and the stain of the first.
        meatController.Restart();
        for (auto* stain : engine::World::current().FindObjectsOfType<Stage::Cell::BloodStain>()) engine::Destroy(stain->sceneObject());
        Steps(1);
    }
}

}  // namespace
