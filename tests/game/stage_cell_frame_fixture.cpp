/*
 * Brings up the real cell stage without a display and gives tests a way to reach its parts. The
 * constructor registers the scenes a test can move between, which has to happen before one is
 * loaded. StartStage() then opens a creature, loads the stage and checks that a player exists. The
 * accessors search the world on each call, so they stay right after a scene change, but a
 * reference kept from before it does not.
 */
#include "tests/game/stage_cell_frame_fixture.h"

#include <stdexcept>

#include "engine/ui/rect_transform.h"
#include "game/app/save_slot.h"
#include "game/app/scene.h"
#include "game/creature/creature_helper.h"
#include "game/scenes/cell_stage_scene.h"
#include "game/scenes/direct_start.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/placeholder_scenes.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/level.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/ui.h"
#include "game/ui/templates/icon_image.h"
#include "game/ui/window.h"
#include "game/ui/windows_controller.h"

namespace frametest {

StageFrameTest::StageFrameTest() : HeadlessGameTest(3) {
    Scenes::CellStage::Register(engine.scenes());
    Scenes::Menu::Register(engine.scenes());
    Scenes::Placeholders::RegisterEditor(engine.scenes());
}

void StageFrameTest::StartStage() { StartStage(CreatureHelper::LoadBuildInSlot(DirectStart::defaultCreature)); }

void StageFrameTest::StartStage(SaveSlot slot) {
    DirectStart::Open(std::move(slot));
    LoadScene(SceneName::CellStage);
    // A failed assertion returns from this function only; the calling test carries on.
    ASSERT_TRUE(Stage().player) << "the stage did not start";
}

void StageFrameTest::LoadScene(SceneName scene) {
    Scene::Load(scene);
    Steps(3);
}

Stage::Cell::Controller& StageFrameTest::Stage() const {
    auto* controller = engine.world().FindObjectOfType<Stage::Cell::Controller>();
    // Throwing ends the test with a clear message instead of following a null pointer.
    if (!controller) throw std::runtime_error("no stage is running");
    return *controller;
}

Stage::Cell::Player& StageFrameTest::Player() const { return *Stage().player; }

Stage::Cell::Level& StageFrameTest::Level() const { return *Stage().level; }

WindowsController& StageFrameTest::Windows() const { return *Stage().ui->windowsController; }

std::string StageFrameTest::TopWindow() const {
    return Windows().LastWindow() ? Windows().LastWindow()->sceneObject().name : "none";
}

void StageFrameTest::Press(UiTemplates::IconKind kind) {
    // Clicks the first match only.
    for (auto* icon : engine.world().FindObjectsOfType<UiTemplates::IconImage>())
        if (icon->kind == kind) return Click(ScreenCentre(icon->rectTransform()));
    ADD_FAILURE() << "no shown control with the icon " << UiTemplates::IconName(kind);
}

}  // namespace frametest
