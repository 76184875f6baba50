// The cell stage's transitions as a player meets them in the real scene: pause and continue,
// defeat with the checkpoint, the reward and the revive that finds no video, the level save
// across scene changes, the level change and the end of the stage.

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/app/global_data.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/defeat_window.h"
#include "game/stage/cell/initializer.h"
#include "game/stage/cell/level.h"
#include "game/stage/cell/meat.h"
#include "game/stage/cell/menu.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/stage_end_window.h"
#include "game/stage/cell/state_bar.h"
#include "game/stage/cell/ui.h"
#include "game/ui/progress_bar.h"
#include "game/ui/templates/icon_image.h"
#include "game/ui/windows_controller.h"
#include "tests/game/stage_cell_frame_fixture.h"

namespace {

using frametest::StageFrameTest;
using Stage::Cell::Controller;
using GameState = Stage::Cell::Controller::GameState;

// Each test begins with a freshly started stage in play. The helpers look up the stage and its
// windows on every call, so they can be used again after a scene change.
class StageFlow : public StageFrameTest {
protected:
    void SetUp() override { StartStage(); }

    // Gives null both when no window is open and when the top one is of another kind, so a test
    // can assert on the result directly.
    template <class W> W* Top() const { return dynamic_cast<W*>(Windows().LastWindow()); }
    // Scraps of meat in play.
    int MeatInPlay() const {
        return static_cast<int>(engine.world().FindObjectsOfType<Stage::Cell::Meat>().size());
    }
    // SetHealth() adds its argument to the health instead of replacing it. Taking away the health
    // left plus 30 puts the player at -30, and the step after it lets the stage react with the
    // defeat.
    void Die() {
        // A killing blow 30 beyond the health left.
        Player().SetHealth(-(Player().health + overkill));
        Steps(1);
        ASSERT_EQ(Stage().gameState, GameState::GameOver);
        ASSERT_TRUE(Top<Stage::Cell::DefeatWindow>()) << TopWindow();
    }
    static constexpr float overkill = 30;
    // The share of the health bar that is filled.
    float HealthBarFill() const {
        // The bar shows its value by its width, so half the health gives half of StateBar::width
        // and a result of 0.5.
        return Stage().ui->healthBar->rectTransform_->sizeDelta().x / Stage::Cell::StateBar::width;
    }
};

TEST_F(StageFlow, StartsPlayingWithTheGamePanelAsTheFirstWindowAndFullBars) {
    EXPECT_EQ(Stage().gameState, GameState::Playing);
    EXPECT_TRUE(Windows().IsAlmostEmpty()) << "only the game panel is open: " << TopWindow();
    EXPECT_FLOAT_EQ(HealthBarFill(), 1);
    EXPECT_FLOAT_EQ(Stage().ui->staminaBar->rectTransform_->sizeDelta().x, Stage::Cell::StateBar::width);
    // The argument true includes inactive objects, so this shows that the initializer is gone and
    // not merely switched off.
    EXPECT_FALSE(engine.world().FindObjectOfType<Stage::Cell::Initializer>(true)) << "the initializer removes itself";
}

TEST_F(StageFlow, PauseStopsTimeAndShowsTheLevelProgressUntilContinue) {
    Player().AddProgress(0.4f);
    Press(UiTemplates::IconKind::Pause);
    EXPECT_EQ(Stage().gameState, GameState::Suspended);
    EXPECT_EQ(engine::Time::timeScale, 0);
    auto* menu = Top<Stage::Cell::Menu>();
    ASSERT_TRUE(menu) << TopWindow();
    // The menu draws the progress as a share of the bar's full width, so the 0.4 added above must
    // come back as the same ratio.
    EXPECT_NEAR(menu->levelProgress->bar->rect().width / menu->levelProgress->width, 0.4f, 1e-3f);
    EXPECT_FALSE(Named("Health Bar")) << "the full-screen menu hides the game panel";

    Press("Continue");
    EXPECT_EQ(Stage().gameState, GameState::Playing);
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(Windows().IsAlmostEmpty()) << TopWindow();
    EXPECT_TRUE(Named("Health Bar"));
}

TEST_F(StageFlow, TheCheckpointReplaysTheLevelFromTheStartWithoutMeat) {
    // Progress makes the creature grow, so the check for scale 1 after the restart would fail if
    // the growth were kept.
    Player().AddProgress(0.5f);
    // Makes sure there is meat to clear; otherwise the zero after the restart would prove nothing.
    ASSERT_GT(MeatInPlay(), 0);
    Die();
    EXPECT_FALSE(Player().sceneObject().activeSelf()) << "the dead creature is hidden";
    Press("Start the level again");
    EXPECT_EQ(Stage().gameState, GameState::Playing);
    EXPECT_EQ(Level().Progress, 0);
    EXPECT_FLOAT_EQ(Player().transform().localScale().x, 1) << "back to the start scale";
    EXPECT_EQ(MeatInPlay(), 0);
    EXPECT_TRUE(Player().sceneObject().activeSelf());
    EXPECT_TRUE(Windows().IsAlmostEmpty()) << TopWindow();
    // The restart adds a full bar to the health below zero: -30 plus the maximum leaves the player
    // 30 short of full.
    EXPECT_FLOAT_EQ(Player().health, Player().maxHealth - overkill) << "short of full by the overkill";
    EXPECT_FLOAT_EQ(HealthBarFill(), Player().health / Player().maxHealth);
    EXPECT_FLOAT_EQ(Player().stamina, Player().maxStamina);

    // A blow deeper than a whole bar still brings the player back alive.
    Player().SetHealth(-(Player().health + 2 * Player().maxHealth));
    // The health is now two full bars below zero. One bar added back would still leave it
    // negative, so the restart raises it to minRestartHealth.
    Steps(1);
    ASSERT_EQ(Stage().gameState, GameState::GameOver);
    Press("Start the level again");
    EXPECT_FLOAT_EQ(Player().health, Stage::Cell::Player::minRestartHealth);
    EXPECT_FALSE(Player().death);
}

TEST_F(StageFlow, ReviveWithoutAVideoOpensTheLoadingWindowAndClosesItAgain) {
    Die();
    Press("Revive");
    EXPECT_TRUE(Top<Stage::Cell::DefeatWindow>()) << "the defeat window stays: " << TopWindow();
    int loadingWindows = 0;
    // The windows kept here include closed ones, which is how a window that opened and closed
    // within the press can still be found.
    for (const auto& [windowTemplate, window] : Windows().leftWindows)
        if (!dynamic_cast<Stage::Cell::DefeatWindow*>(window.get())) {
            ++loadingWindows;
            EXPECT_FALSE(window->IsOpen()) << window->sceneObject().name;
        }
    EXPECT_EQ(loadingWindows, 1) << "the loading window was made and closed again";
    EXPECT_EQ(Stage().gameState, GameState::GameOver);
}

TEST_F(StageFlow, TheRewardRestartsWithTheProgressKeptAndClosesEveryWindowAboveTheFirst) {
    Player().AddProgress(0.3f);
    Die();
    auto* defeat = Top<Stage::Cell::DefeatWindow>();
    // The video was watched: its controller opened the loading window and hears the reward.
    Stage::Cell::DefeatWindow::RewardVideController video(*defeat);
    // Creating the video controller is enough to put the loading window over the defeat window, so
    // two windows have to close after the reward.
    ASSERT_FALSE(Top<Stage::Cell::DefeatWindow>()) << "the loading window is on top";
    // Called directly in place of a watched video, with empty arguments.
    video.OnReward({}, {});
    Steps(1);
    EXPECT_TRUE(Windows().IsAlmostEmpty()) << TopWindow();
    EXPECT_EQ(Stage().gameState, GameState::Playing);
    // Unlike the checkpoint, which goes back to 0, the reward keeps the progress made before the
    // defeat.
    EXPECT_NEAR(Level().Progress, 0.3f, 1e-6f);
    EXPECT_TRUE(Player().sceneObject().activeSelf());
}

TEST_F(StageFlow, TheLevelSaveCarriesHealthStaminaAndProgressThroughTheEditor) {
    Player().AddProgress(0.4f);
    // Both calls take a change and not a new value: the health drops by half its maximum and the
    // stamina by 30, to about 70.
    Player().SetHealth(-Player().maxHealth / 2);
    Player().SetStamina(-30);
    Press("Editor");
    Steps(2);
    ASSERT_EQ(engine.scenes().activeIndex(), static_cast<int>(SceneName::CreatureEditor));
    EXPECT_EQ(engine::Time::timeScale, 1);
    Press("Play the cell stage");
    // The steps let the scene change finish. The stage is then a new one, so the player and level
    // are fetched again and hold only what the level save brought over.
    Steps(2);
    ASSERT_EQ(engine.scenes().activeIndex(), static_cast<int>(SceneName::CellStage));
    EXPECT_NEAR(Level().Progress, 0.4f, 1e-6f);
    EXPECT_NEAR(Player().health, Player().maxHealth / 2, 1e-3f);
    EXPECT_NEAR(Player().stamina, 70, 1.0f) << "the recharge may have run a step or two";
    EXPECT_NEAR(HealthBarFill(), 0.5f, 1e-3f);
    // The scale follows from the restored progress: 1 at the start and half the progress on top,
    // so 0.4 gives 1.2.
    EXPECT_NEAR(Player().transform().localScale().x, 1.2f, 1e-5f);
}

TEST_F(StageFlow, AWonLevelChangesLevelAfterTheShrinkAndResumes) {
    // Level 29 is the last one that still has a level after it, so winning it changes the level
    // and does not end the stage.
    Level().SetId(29);
    Player().AddProgress(1);
    EXPECT_EQ(Stage().gameState, GameState::Suspended);
    EXPECT_EQ(engine::Time::timeScale, 1) << "the level change keeps time running";
    EXPECT_EQ(Level().Id(), 30);
    EXPECT_EQ(Level().Progress, 0);
    // Forty steps fall in the middle of the change, and the hundred after them take it past its
    // end.
    Steps(40);
    EXPECT_EQ(Stage().gameState, GameState::Suspended) << "still shrinking";
    // A full level leaves the creature at 1.5, so anything less shows the shrink has begun. The
    // world scale is read because it also counts the scale of a parent.
    EXPECT_LT(Player().transform().lossyScale().x, 1.5f);
    Steps(100);
    EXPECT_EQ(Stage().gameState, GameState::Playing);
    EXPECT_FLOAT_EQ(Player().transform().lossyScale().x, 1);
    EXPECT_EQ(Player().transform().parent(), nullptr);
    // The container is only needed during the change. The player has to be out of it before it
    // goes, which the check on the parent above covers.
    EXPECT_FALSE(engine.world().Find("CreaturesContainer"));
}

TEST_F(StageFlow, WinningAtTheLastLevelEndsTheStageAndClosingItReturnsToTheMenu) {
    Level().SetId(30);
    Player().AddProgress(1);
    EXPECT_TRUE(Top<Stage::Cell::StageEndWindow>()) << TopWindow();
    EXPECT_EQ(Stage().gameState, GameState::Suspended);
    // The level number moves on to 31 even though there is no such level to play.
    EXPECT_EQ(Level().Id(), 31);
    Press("Back to the menu");
    Steps(2);
    EXPECT_EQ(engine.scenes().activeIndex(), static_cast<int>(SceneName::Menu));
    ASSERT_TRUE(GlobalData::LevelSave()) << "leaving stores the level save";
}

}  // namespace
