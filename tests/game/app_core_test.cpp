// The application controller, scenes, quality levels and the opened creature, headless.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/storage/files.h"
#include "engine/storage/stored_settings.h"
#include "game/app/app_controller.h"
#include "game/app/global_data.h"
#include "game/app/graphic_quality_level.h"
#include "game/app/layer.h"
#include "game/app/other_utils.h"
#include "game/app/scene.h"
#include "game/app/storage.h"
#include "game/creature/creature_helper.h"
#include "tests/game/save_texts.h"
#include "tests/game/temp_folders.h"

namespace {
// An engine with the three scenes registered, and the scene switcher in its starting state.
struct Game {
    // The scene builders capture this, so a Game must stay where it was constructed.
    engine::Engine engine;
    std::vector<int> built;
    Game() {
        // Both are static and keep the values of the test before. This pair is the state in which
        // IsFirstScene answers true.
        Scene::current = SceneName::Menu;
        Scene::previous = SceneName::Editor;
        for (int i = 0; i < 3; ++i) engine.scenes().Register(i, "scene" + std::to_string(i), [this, i] { built.push_back(i); });
    }
};

// Opens a creature as the global one for a scope and clears it at the end, so that later tests
// start without one. Opening reads and may write the stored settings, so declare it after
// TempFolders.
struct OpenedCreature {
    explicit OpenedCreature(std::string id) { GlobalData::playerCreature = std::make_shared<PlayerCreatureData>(std::move(id)); }
    ~OpenedCreature() { GlobalData::playerCreature.reset(); }
};
}  // namespace

TEST(Scene, LoadRemembersThePreviousSceneAndRestartsTheGameClock) {
    Game game;
    EXPECT_TRUE(Scene::IsFirstScene());
    // Stands for a paused game: without the reset in Load, the next scene would start with its
    // clock stopped.
    engine::Time::timeScale = 0;
    Scene::Load(SceneName::CellStage);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(Scene::IsFirstScene());
    EXPECT_EQ(Scene::previous, SceneName::Menu);
    // Load updates current, previous and the time scale at once, but the scene itself is only
    // switched by the next frame.
    game.engine.Step();
    EXPECT_EQ(game.engine.scenes().activeIndex(), 2);
    // A restart counts as a load of the current scene: previous becomes CellStage too, and the
    // builder runs a second time, hence the two entries in built.
    Scene::Restart();
    game.engine.Step();
    EXPECT_EQ(Scene::previous, SceneName::CellStage);
    EXPECT_EQ(Scene::current, SceneName::CellStage);
    EXPECT_EQ(game.built, (std::vector<int>{2, 2}));
    // The menu is current again as at the start, but previous is now CellStage, so this is not
    // taken for the first scene.
    Scene::Load(SceneName::Menu);
    EXPECT_FALSE(Scene::IsFirstScene());
}

TEST(AppController, AFreshInstallCreatesTheFoldersAndAQuitCountsTheRun) {
    TempFolders folders;
    {
        // Scoped so that the first engine is gone before the second start below creates its own.
        Game game;
        int aborted = 0;
        // The hook is static and refers to a local counter, so it is cleared before this block
        // ends.
        AppController::abortAllConnections = [&] { ++aborted; };
        // The run counter is raised by quitting, not by starting, so the whole first session still
        // counts as the first run.
        EXPECT_TRUE(AppController::FirstRun());
        engine::SceneObject& object = engine::SceneObject::Create("AppController");
        object.AddComponent<AppController>();
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 1.0f / 30.0f);
        EXPECT_TRUE(std::filesystem::is_directory(folders.data() / "Data" / "Creatures" / "Local"));
        EXPECT_TRUE(std::filesystem::is_directory(folders.data() / "Data" / "Creatures" / "Online"));
        // It survives scene loads.
        Scene::Load(SceneName::CreatureEditor);
        // The load happens in this frame; an object that belonged to the old scene would be gone
        // after it.
        game.engine.Step();
        EXPECT_NE(game.engine.world().FindObjectOfType<AppController>(), nullptr);
        game.engine.Quit();
        EXPECT_EQ(aborted, 1);
        EXPECT_EQ(AppController::RunId(), 1);
        AppController::abortAllConnections = nullptr;
    }
    // The next start is not a first run and creates nothing.
    std::filesystem::remove_all(folders.data() / "Data");
    Game game;
    engine::SceneObject::Create("AppController").AddComponent<AppController>();
    // The run counter is kept outside the Data folder, so deleting that folder does not make this
    // a first run again.
    EXPECT_FALSE(AppController::FirstRun());
    // The folder was deleted just before this start, so finding it here would mean that a later
    // run had created it.
    EXPECT_FALSE(std::filesystem::exists(folders.data() / "Data"));
    game.engine.Quit();
    EXPECT_EQ(AppController::RunId(), 2);
}

// Value adds the pending offset to current, limits the sum to the range 0 to 2 and forgets the
// offset. With current at 1, an offset of 1 gives 2 once and then 1 again.
TEST(GraphicQualityLevel, TheOffsetIsTakenByTheNextBuildOnly) {
    GraphicQualityLevel::SetDifference(1);
    EXPECT_EQ(GraphicQualityLevel::Value(), 2);
    EXPECT_EQ(GraphicQualityLevel::Value(), 1);
    GraphicQualityLevel::SetDifference(-1);
    EXPECT_EQ(GraphicQualityLevel::Value(), 0);
    EXPECT_EQ(GraphicQualityLevel::Value(), 1);
    GraphicQualityLevel::current = 2;
    GraphicQualityLevel::SetDifference(3);
    // 2 + 3 would be 5 and is held at 2; the later 0 - 2 is held at 0 in the same way.
    EXPECT_EQ(GraphicQualityLevel::Value(), 2);
    GraphicQualityLevel::current = 0;
    GraphicQualityLevel::SetDifference(-2);
    EXPECT_EQ(GraphicQualityLevel::Value(), 0);
    // current is static, so the middle level is put back for the tests that follow.
    GraphicQualityLevel::current = 1;
}

TEST(Layer, MasksAreTheirLayerNumbersBits) {
    EXPECT_EQ(Layer::ignoreRaycast, 1 << Layer::Number::ignoreRaycast);
    EXPECT_EQ(Layer::body, 1 << Layer::Number::body);
    EXPECT_EQ(Layer::upgrade, 1 << Layer::Number::upgrade);
    // 1025 is 1024 + 1, bits 10 and 0: this mask covers two layers, unlike the single-bit ones
    // above.
    EXPECT_EQ(Layer::obstacle, 1025);
}

TEST(PlayerCreatureData, OpeningACreatureWithoutProgressStoresANewOne) {
    TempFolders folders;
    const std::string id = OtherUtils::UUID();
    OpenedCreature opened(id);
    // Opening alone writes the new progress to the settings under the creature's id; no Save call
    // is needed.
    EXPECT_EQ(engine::StoredSettings::Shared().GetString(id), SaveTexts::newProgress);
    EXPECT_EQ(GlobalData::Level(), 0);
    ASSERT_NE(GlobalData::GetStageProgress<Stage::Cell::StageProgress>(), nullptr);
    EXPECT_EQ(PlayerCreatureData::Progress::CreatureId(), id);
    EXPECT_EQ(GlobalData::playerCreature->FilePath(), "Creatures/Local/" + id);

    // A won level is saved under the id and read back by the next opening.
    GlobalData::StageProgress()->level = 3;
    GlobalData::Progress().Save();
    // Built directly and not through GlobalData, so level 3 can only have come from the stored
    // text.
    PlayerCreatureData again(id);
    EXPECT_EQ(again.progress.stageProgress->level, 3);
    EXPECT_FLOAT_EQ(again.progress.stageProgress->Progress(), 0.1f);

    // Another stage has no progress yet.
    PlayerCreatureData::Progress other;
    // SetStage creates the stage's progress and returns the whole Progress, which lets the call be
    // chained.
    EXPECT_EQ(other.SetStage(0).stageProgress->level, 0);
    // Changing the number alone leaves the cell stage's progress in place, but GetStageProgress
    // goes by the number and gives null instead of the wrong stage's data.
    other.stage = 1;
    EXPECT_EQ(other.GetStageProgress(), nullptr);
}

TEST(PlayerCreatureData, SaveSlotsComeFromTheCreatureFile) {
    TempFolders folders;
    OpenedCreature opened(OtherUtils::UUID());
    // Asking the creature itself for its file throws when there is none, while SaveSlot::Current
    // falls back to a new creature.
    EXPECT_THROW(GlobalData::playerCreature->SaveSlot(), engine::FileNotFoundError);
    EXPECT_EQ(TxtUtils::Serialize(SaveSlot::Current()), SaveTexts::newCreature);
    // No AppController runs in this test, so the folders it would create on a first run are made
    // by hand.
    Storage::CreateStructure();
    Storage::CreatePath({Storage::localCreatures});
    Storage::SerializeToTxt(GlobalData::playerCreature->FilePath(), SaveTexts::ElectroSlot());
    // The file is found although the same object failed to read it a moment ago, so the earlier
    // failure is not remembered.
    EXPECT_EQ(GlobalData::playerCreature->SaveSlot().stages.cell.texture, 2);
    EXPECT_EQ(SaveSlot::Current().Creature().bonesAmount, 3);
}

// The data folder can be lost while the stored settings (and so the run counter) survive: the
// folders of the first run are then missing, and a save makes them again.
TEST(PlayerCreatureData, SavingMakesTheMissingFoldersAndListsTheIdOnlyOnceItsFileIsWritten) {
    TempFolders folders;
    // Raises the counter so that this does not count as a first run, the only time the folders are
    // made at startup.
    Storage::Increment(IntCell::RunId);
    const std::string id = OtherUtils::UUID();
    OpenedCreature opened(id);
    // Opening the creature must not have made the folder; otherwise the save below would prove
    // nothing.
    ASSERT_FALSE(std::filesystem::exists(Storage::DataPath()));
    GlobalData::playerCreature->Save(SaveTexts::ElectroSlot());
    EXPECT_EQ(engine::Files::ReadAll(Storage::DataPath() + "Creatures/Local/" + id + ".txt"), SaveTexts::electroCreature);
    EXPECT_EQ(CreatureHelper::LoadAllCreaturesId(), std::vector<std::string>{id});

    // A file where the creatures' folder belongs: the save fails and the list keeps its ids.
    std::filesystem::remove_all(Storage::DataPath());
    std::filesystem::create_directories(Storage::DataPath() + "Creatures");
    // A plain file now holds the name the save needs for its folder, so the folder cannot be made.
    std::ofstream(Storage::DataPath() + "Creatures/Local") << "not a folder";
    const std::string other = OtherUtils::UUID();
    OpenedCreature second(other);
    EXPECT_THROW(GlobalData::playerCreature->Save(SaveSlot()), engine::FileError);
    // The first id is still listed although its file was deleted above, so the list is kept apart
    // from the files. The second id is missing because an id is added only after its file is
    // written.
    EXPECT_EQ(CreatureHelper::LoadAllCreaturesId(), std::vector<std::string>{id});
}

TEST(PlayerCreatureData, ABadIdOrABadStoredProgressFailsAndTouchesNothing) {
    TempFolders folders;
    // The id is checked before anything is stored, so the refused one leaves no key behind.
    EXPECT_THROW(PlayerCreatureData("i0"), InvalidCreatureIdError);
    EXPECT_FALSE(engine::StoredSettings::Shared().HasKey("i0"));
    const std::string id = OtherUtils::UUID();
    engine::StoredSettings::Shared().SetString(id, "{stage stageProgress *Nope {}}{0 {}}");
    // The braces matter: with parentheses this statement would declare a new variable called id
    // instead of opening the creature.
    EXPECT_THROW(PlayerCreatureData{id}, TextFormatError);
    // The unreadable text stays as it was; replacing it with a new progress would destroy what the
    // player had stored.
    EXPECT_EQ(engine::StoredSettings::Shared().GetString(id), "{stage stageProgress *Nope {}}{0 {}}");
}

// The cell stage is the only stage: a progress of any other stage, or one without the cell
// stage's progress, is as unreadable as a broken text.
TEST(PlayerCreatureData, AStoredProgressOfAnotherStageOrWithoutItsStageProgressIsRefused) {
    TempFolders folders;
    // In turn: stage 0 without a progress, a progress that does not name its type, stages 1 and
    // -1, and a complete cell progress filed under stage 2. The last shows that the stage number
    // is checked even when the rest reads well.
    for (const char* text : {"{stage }{0 }", "{stage stageProgress {level }}{0 {3 }}", "{stage }{1 }", "{stage }{-1 }",
                             "{stage stageProgress *Stage.Cell.StageProgress {creaturesInfo {used []current []}level }}{2 {{[][]}0 }}"}) {
        // A fresh id for each text, so no case meets what another one stored.
        const std::string id = OtherUtils::UUID();
        engine::StoredSettings::Shared().SetString(id, text);
        EXPECT_THROW(PlayerCreatureData{id}, TextShapeError) << text;
    }
}
