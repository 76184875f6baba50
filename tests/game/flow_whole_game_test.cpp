// The whole game as a new player walks it, headless, through the real UI: menu, a new creature,
// the editor, the stage, a defeat, the revive through the rewarded house ad (its test mode
// answers "watched"), back to the editor and to the menu; then a restart of the app finds the
// creature and the settings again.

#include "engine/storage/stored_settings.h"
#include "game/ads/ads_controller.h"
#include "game/app/app_controller.h"
#include "game/app/global_data.h"
#include "game/app/preference.h"
#include "game/app/scene.h"
#include "game/audio/audio_controller.h"
#include "game/creature/creature_helper.h"
#include "game/menu/local_creature_holder.h"
#include "game/menu/local_creatures_holder.h"
#include "game/scenes/app_services.h"
#include "game/scenes/cell_stage_scene.h"
#include "game/scenes/direct_start.h"
#include "game/scenes/editor_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/defeat_window.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/ui.h"
#include "tests/game/menu_fixture.h"

namespace menutest {
namespace {

using GameState = Stage::Cell::Controller::GameState;

class WholeGame : public MenuTest {
protected:
    Stage::Cell::Controller* Stage() const { return engine.world().FindObjectOfType<Stage::Cell::Controller>(); }
};

TEST_F(WholeGame, FromTheMenuThroughEditorStageDefeatAndReviveBackToTheMenu) {
    StartMenu();
    Press("Options");
    Press("Sound");  // switched off, to find it so after the restart
    ASSERT_FALSE(Preference::Sound());
    Press("Done");

    // A new creature: the body as it starts, then its parts, then play.
    Press("My creatures");
    Press("New creature");
    StepsUntilScene(Scenes::Editor::sceneIndex);
    ASSERT_EQ(engine.scenes().activeIndex(), Scenes::Editor::sceneIndex);
    const std::string id = GlobalData::playerCreature->id;
    Press("Next");
    Press("Play");
    StepsUntilScene(Scenes::CellStage::sceneIndex);
    ASSERT_NE(Stage(), nullptr);
    ASSERT_TRUE(Stage()->player);
    ASSERT_NE(AudioController::main, nullptr);
    EXPECT_TRUE(AudioController::main->songSource->isPlaying()) << "the stage's shuffle plays";
    EXPECT_EQ(AudioController::main->soundtrack->scene, SceneName::CellStage);

    // Defeated, then revived by the rewarded video: the level goes on.
    Stage::Cell::Player& player = *Stage()->player;
    player.SetHealth(-(player.health + 1));
    Steps(2);
    ASSERT_EQ(Stage()->gameState, GameState::GameOver);
    Press("Revive");
    Steps(3);
    EXPECT_EQ(Stage()->gameState, GameState::Playing) << "the reward revived the player";
    EXPECT_GT(Stage()->player->health, 0);

    // Out to the editor and back to the menu, which reopens the local list with the creature.
    Press("Editor");
    StepsUntilScene(Scenes::Editor::sceneIndex);
    ASSERT_EQ(engine.scenes().activeIndex(), Scenes::Editor::sceneIndex);
    Key(engine::KeyCode::Escape);
    StepsUntilScene(Scenes::Menu::sceneIndex);
    WaitForMenu();
    EXPECT_EQ(TopWindow(), "Local Creatures Browser");
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(*List()->list, (std::vector<std::string>{id}));
    EXPECT_EQ(Count<AppController>(), 1);

    RestartApp();
    EXPECT_FALSE(Preference::Sound()) << "the settings survive a restart";
    EXPECT_TRUE(AudioController::main->mutedSound);
    Press("My creatures");
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(*List()->list, (std::vector<std::string>{id})) << "and so do the creatures";
    auto* item = engine.world().FindObjectOfType<MainMenu::LocalCreatureHolder>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->state, MainMenu::LocalCreatureHolder::State::Fine);
}

}  // namespace
}  // namespace menutest

namespace menutest {
namespace {

// A run started in the stage (`--scene cell`) gets the application object with its music and
// ads there, and the menu it leaves for makes no second one.
TEST_F(WholeGame, ADirectStartInTheStageHasMusicAndAdsAndTheMenuKeepsItsOneApplicationObject) {
    ASSERT_NE(Scenes::AppServices::MakeApp(), nullptr);
    EXPECT_EQ(Scenes::AppServices::MakeApp(), nullptr) << "one is enough";
    DirectStart::Open(CreatureHelper::LoadBuildInSlot(DirectStart::defaultCreature));
    Scene::current = SceneName::CellStage;
    engine.scenes().Load(Scenes::CellStage::sceneName);
    StepsUntilScene(Scenes::CellStage::sceneIndex);
    ASSERT_NE(Stage(), nullptr);
    ASSERT_NE(AudioController::main, nullptr);
    EXPECT_EQ(AudioController::main->soundtrack->scene, SceneName::CellStage);
    EXPECT_TRUE(AudioController::main->songSource->isPlaying());

    Stage::Cell::Player& player = *Stage()->player;
    player.SetHealth(-(player.health + 1));
    Steps(2);
    Press("Revive");
    Steps(3);
    EXPECT_EQ(Stage()->gameState, GameState::Playing) << "the rewarded video revived the player";

    Stage()->Quit();
    StepsUntilScene(Scenes::Menu::sceneIndex);
    WaitForMenu();
    EXPECT_EQ(Count<AppController>(), 1);
    EXPECT_EQ(AudioController::main->soundtrack->scene, SceneName::Menu);
}

}  // namespace
}  // namespace menutest
