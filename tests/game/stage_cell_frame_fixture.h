#pragma once
// The cell stage scene as the game runs it headless: the platform modules of `plankton
// --headless`, the scenes registered, a fresh data folder over the shipped assets, and a
// creature opened directly. Steps frames with scripted input and finds the stage's parts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input_module.h"
#include "engine/input/input_script.h"
#include "engine/platform/platform_modules.h"
#include "engine/platform/screen.h"
#include "engine/storage/folders.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app/global_data.h"
#include "game/app/global_info.h"
#include "game/app/scene.h"
#include "game/creature/creature_helper.h"
#include "game/scenes/cell_stage_scene.h"
#include "game/scenes/direct_start.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/placeholder_scenes.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/initializer.h"
#include "game/stage/cell/level.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/ui.h"
#include "game/ui/templates/icon_image.h"
#include "game/ui/templates/ui_look.h"
#include "game/ui/windows_controller.h"
#include "tests/game/temp_folders.h"

namespace frametest {

class StageFrameTest : public ::testing::Test {
protected:
    StageFrameTest() : engine(Config()) {
        engine::Folders::SetAssets(PLANKTON_SOURCE_DIR "/assets");
        engine::Time::fixedDeltaTime = 1.0f / static_cast<float>(GlobalInfo::fps);
        engine::PlatformOptions options;
        options.display = engine::PlatformOptions::Display::Headless;
        modules = engine::AddPlatformModules(engine, options);
        UiTemplates::ApplyToDefaultControls();
        Scenes::CellStage::Register(engine.scenes());
        Scenes::Menu::Register(engine.scenes());
        Scenes::Placeholders::RegisterEditor(engine.scenes());
    }
    ~StageFrameTest() override {
        GlobalData::playerCreature.reset();
        Stage::Cell::Initializer::startCreature.reset();
        engine::Time::timeScale = 1;
        engine::Screen::ResetToHeadless();
    }

    static engine::EngineConfig Config() {
        engine::Screen::ResetToHeadless();
        engine::Log::SetQuiet(true);
        engine::EngineConfig config;
        config.seed = 3;
        config.frameTime = 1.0f / 60.0f;
        return config;
    }

    // Opens the creature and starts the stage; the stage runs once the initializer has.
    void StartStage(SaveSlot slot = CreatureHelper::LoadBuildInSlot(DirectStart::defaultCreature)) {
        DirectStart::Open(std::move(slot));
        LoadScene(SceneName::CellStage);
        ASSERT_TRUE(Stage().player) << "the stage did not start";
    }
    // Loads the scene as the game does and steps until its objects have started.
    void LoadScene(SceneName scene) {
        Scene::Load(scene);
        Steps(3);
    }

    Stage::Cell::Controller& Stage() const {
        auto* controller = engine.world().FindObjectOfType<Stage::Cell::Controller>();
        if (!controller) throw std::runtime_error("no stage is running");
        return *controller;
    }
    Stage::Cell::Player& Player() const { return *Stage().player; }
    Stage::Cell::Level& Level() const { return *Stage().level; }
    WindowsController& Windows() const { return *Stage().ui->windowsController; }
    std::string TopWindow() const {
        return Windows().LastWindow() ? Windows().LastWindow()->sceneObject().name : "none";
    }

    void Steps(int count) { engine.StepFrames(count); }
    void Run(engine::InputScript script) {
        const int frames = script.frameCount();
        modules.input->Play(std::move(script));
        Steps(frames);
    }

    // The screen centre of a shown rectangle.
    static engine::Vector2 CentreOf(const engine::RectTransform& rect) {
        const auto c = rect.GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // Clicks the shown control labelled `label` (or carrying the icon), over two frames.
    void Press(const std::string& label) {
        for (auto* text : engine.world().FindObjectsOfType<engine::Text>())
            if (text->text == label) return Click(CentreOf(text->rectTransform()));
        ADD_FAILURE() << "no shown control labelled " << label;
    }
    void Press(UiTemplates::IconKind kind) {
        for (auto* icon : engine.world().FindObjectsOfType<UiTemplates::IconImage>())
            if (icon->kind == kind) return Click(CentreOf(icon->rectTransform()));
        ADD_FAILURE() << "no shown control with the icon " << UiTemplates::IconName(kind);
    }
    void Click(engine::Vector2 at) {
        engine::InputScript s;
        s.Frame().MouseMove(at).MouseDown();
        s.Frame().MouseUp();
        s.Frame();
        Run(std::move(s));
    }
    bool Shown(const std::string& name) const {
        for (auto* rect : engine.world().FindObjectsOfType<engine::RectTransform>())
            if (rect->sceneObject().name == name) return true;
        return false;
    }

    TempFolders folders;
    mutable engine::Engine engine;
    engine::PlatformModules modules;
};

}  // namespace frametest
