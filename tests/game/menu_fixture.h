#pragma once
// The main menu as the game runs it headless: the platform modules of `plankton --headless`
// (house ads in their test mode), the menu, editor and stage scenes, a fresh data folder over
// the shipped assets, and a fresh run (no scene loaded yet). The generated sounds are made once
// per test process into a shared cache that every test's data folder links to, so a first
// start finds them made. Clicks go through the real UI, on screen and world canvases alike.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "content/audio/sound_cache.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/input/input_script.h"
#include "engine/platform/platform_modules.h"
#include "engine/platform/screen.h"
#include "engine/storage/folders.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app/app_controller.h"
#include "game/app/global_data.h"
#include "game/app/global_info.h"
#include "game/app/scene.h"
#include "game/editor/controller.h"
#include "game/menu/controller.h"
#include "game/menu/loading_screen.h"
#include "game/menu/local_creatures_holder.h"
#include "game/scenes/cell_stage_scene.h"
#include "game/scenes/editor_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/stage/cell/initializer.h"
#include "game/ui/templates/icon_image.h"
#include "game/ui/templates/ui_look.h"
#include "game/ui/window.h"
#include "tests/game/temp_folders.h"

namespace menutest {

// The sounds of the game, made once for the whole test process.
inline const std::filesystem::path& SharedSounds() {
    static const std::filesystem::path root = [] {
        // The cache names its folder by the sounds' version and writes each file atomically, so
        // test processes running side by side share one.
        auto path = std::filesystem::temp_directory_path() / "plankton-test-sounds";
        std::filesystem::create_directories(path);
        content::SoundCache(path).Prepare();
        return path;
    }();
    return root;
}

class MenuTest : public ::testing::Test {
protected:
    explicit MenuTest(engine::HouseAds::Outcome ads = engine::HouseAds::Outcome::Watched) : engine(Config()) {
        const std::filesystem::path sounds = content::SoundCache(SharedSounds()).Folder();
        std::filesystem::create_directory_symlink(sounds, folders.data() / sounds.filename());
        engine::Folders::SetAssets(PLANKTON_SOURCE_DIR "/assets");
        engine::Time::fixedDeltaTime = 1.0f / static_cast<float>(GlobalInfo::fps);
        engine::PlatformOptions options;
        options.display = engine::PlatformOptions::Display::Headless;
        options.ads.testOutcome = ads;
        modules = engine::AddPlatformModules(engine, options);
        UiTemplates::ApplyToDefaultControls();
        Scenes::Menu::Register(engine.scenes());
        Scenes::Editor::Register(engine.scenes());
        Scenes::CellStage::Register(engine.scenes());
        FreshRun();
    }
    ~MenuTest() override {
        engine.Quit();
        FreshRun();
        engine::Time::timeScale = 1;
        engine::Screen::ResetToHeadless();
    }

    static engine::EngineConfig Config() {
        engine::Screen::ResetToHeadless();
        engine::Log::SetQuiet(true);
        engine::EngineConfig config;
        config.seed = 4;
        config.frameTime = 1.0f / 60.0f;
        return config;
    }
    // What the process starts with.
    static void FreshRun() {
        GlobalData::playerCreature.reset();
        Stage::Cell::Initializer::startCreature.reset();
        CreatureEditor::Controller::nextSlot.reset();
        Scene::current = SceneName::Menu;
        Scene::previous = SceneName::Editor;
    }

    // Loads the menu as the game's first scene and waits until it is interactive.
    void StartMenu() {
        engine.scenes().Load(Scenes::Menu::sceneName);
        Steps(1);  // the load happens at the end of the frame
        WaitForMenu();
    }
    // A restart of the app over the same data folder: the run's objects and the open store go,
    // and the menu starts as the first scene of a new run.
    void RestartApp() {
        for (auto* app : engine.world().FindObjectsOfType<AppController>()) engine.world().DestroyImmediate(app->sceneObject());
        engine::StoredSettings::CloseShared();
        FreshRun();
        StartMenu();
    }
    void WaitForMenu() {
        for (int i = 0; i < 600 && !MenuReady(); ++i) Steps(1);
        ASSERT_TRUE(MenuReady()) << "the menu did not become interactive";
    }
    bool MenuReady() const {
        auto* menu = engine.world().FindObjectOfType<MainMenu::Controller>();
        return menu && menu->windowsController && !menu->windowsController->IsEmpty();
    }
    MainMenu::Controller& Menu() const {
        auto* menu = engine.world().FindObjectOfType<MainMenu::Controller>();
        if (!menu) throw std::runtime_error("no menu is running");
        return *menu;
    }
    std::string TopWindow() const {
        Window* top = Menu().windowsController ? Menu().windowsController->LastWindow() : nullptr;
        return top ? top->sceneObject().name : "none";
    }
    MainMenu::LocalCreaturesHolder* List() const { return engine.world().FindObjectOfType<MainMenu::LocalCreaturesHolder>(); }
    template <class T> int Count() const { return static_cast<int>(engine.world().FindObjectsOfType<T>().size()); }

    void Steps(int count) { engine.StepFrames(count); }
    // Steps until the scene is loaded and its objects have started.
    void StepsUntilScene(int index, int limit = 300) {
        for (int i = 0; i < limit && engine.scenes().activeIndex() != index; ++i) Steps(1);
        Steps(3);
    }
    void Run(engine::InputScript script) {
        const int frames = script.frameCount();
        modules.input->Play(std::move(script));
        Steps(frames);
    }

    // Where a control is on the screen: a world canvas's through the main camera.
    static engine::Vector2 ScreenCentre(const engine::RectTransform& rect) {
        const auto c = rect.GetWorldCorners();
        engine::Vector3 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, (c[0].z + c[2].z) / 2};
        const engine::Canvas* canvas = rect.sceneObject().GetComponentInParent<engine::Canvas>();
        while (canvas && !canvas->isRootCanvas())
            canvas = canvas->transform().parent() ? canvas->transform().parent()->sceneObject().GetComponentInParent<engine::Canvas>() : nullptr;
        if (canvas && canvas->renderMode == engine::Canvas::RenderMode::WorldSpace) centre = engine::Camera::main()->WorldToScreenPoint(centre);
        return {centre.x, centre.y};
    }
    // The shown text with that content (the nth of them), or none.
    engine::Text* Shown(const std::string& label, int nth = 0) const {
        for (auto* text : engine.world().FindObjectsOfType<engine::Text>())
            if (text->text == label && nth-- == 0) return text;
        return nullptr;
    }
    void Press(const std::string& label, int nth = 0) {
        engine::Text* text = Shown(label, nth);
        if (!text) {
            ADD_FAILURE() << "no shown control labelled " << label;
            return;
        }
        Click(ScreenCentre(text->rectTransform()));
    }
    // The shown object of that name (the nth), for icon buttons.
    engine::SceneObject* Named(const std::string& name, int nth = 0) const {
        for (auto* rect : engine.world().FindObjectsOfType<engine::RectTransform>())
            if (rect->sceneObject().name == name && nth-- == 0) return &rect->sceneObject();
        return nullptr;
    }
    void PressNamed(const std::string& name, int nth = 0) {
        engine::SceneObject* object = Named(name, nth);
        if (!object) {
            ADD_FAILURE() << "no shown control named " << name;
            return;
        }
        Click(ScreenCentre(*object->GetComponent<engine::RectTransform>()));
    }
    void Click(engine::Vector2 at) {
        engine::InputScript s;
        s.Frame().MouseMove(at).MouseDown();
        s.Frame().MouseUp();
        s.Frame();
        Run(std::move(s));
    }
    void Key(engine::KeyCode key) {
        engine::InputScript s;
        s.Frame().KeyDown(key);
        s.Frame().KeyUp(key);
        s.Frame();
        Run(std::move(s));
    }

    TempFolders folders;
    mutable engine::Engine engine;
    engine::PlatformModules modules;
};

}  // namespace menutest
