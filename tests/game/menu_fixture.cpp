/*
 * Starts, restarts and steps the headless menu and finds its live objects for the tests. The
 * constructor links the sounds and registers the scenes before a test can load one. Objects are
 * looked up in the world on each call, so no pointer is kept across a restart.
 */
#include "tests/game/menu_fixture.h"

#include <stdexcept>

#include "content/audio/sound_cache.h"
#include "engine/storage/stored_settings.h"
#include "game/app/app_controller.h"
#include "game/menu/controller.h"
#include "game/menu/local_creatures_holder.h"
#include "game/scenes/cell_stage_scene.h"
#include "game/scenes/editor_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/ui/window.h"
#include "game/ui/windows_controller.h"
#include "tests/game/headless_run.h"

namespace menutest {

const std::filesystem::path& SharedSounds() {
    // The first call fills the cache; later calls in the process reuse the path.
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

MenuTest::MenuTest() : HeadlessGameTest(4, engine::HouseAds::Outcome::Watched) {
    const std::filesystem::path sounds = content::SoundCache(SharedSounds()).Folder();
    // The link keeps the versioned folder name, so a cache rooted in the data folder finds its
    // sounds there.
    std::filesystem::create_directory_symlink(sounds, folders.data() / sounds.filename());
    Scenes::Menu::Register(engine.scenes());
    Scenes::Editor::Register(engine.scenes());
    Scenes::CellStage::Register(engine.scenes());
}

void MenuTest::StartMenu() {
    engine.scenes().Load(Scenes::Menu::sceneName);
    Steps(1);  // the load happens at the end of the frame
    WaitForMenu();
}

void MenuTest::RestartApp() {
    // Destroyed at once rather than at the end of a frame, so these objects are gone before the
    // store closes.
    for (auto* app : engine.world().FindObjectsOfType<AppController>()) engine.world().DestroyImmediate(app->sceneObject());
    engine::StoredSettings::CloseShared();
    gametest::FreshRun();
    StartMenu();
}

void MenuTest::WaitForMenu() {
    // Readiness is tested before each step, so a ready menu costs no frame.
    for (int i = 0; i < 600 && !MenuReady(); ++i) Steps(1);
    ASSERT_TRUE(MenuReady()) << "the menu did not become interactive";
}

bool MenuTest::MenuReady() const {
    auto* menu = engine.world().FindObjectOfType<MainMenu::Controller>();
    return menu && menu->windowsController && !menu->windowsController->IsEmpty();
}

MainMenu::Controller& MenuTest::Menu() const {
    auto* menu = engine.world().FindObjectOfType<MainMenu::Controller>();
    // A reference cannot be empty, so a missing menu throws; TopWindow throws in the same way.
    if (!menu) throw std::runtime_error("no menu is running");
    return *menu;
}

std::string MenuTest::TopWindow() const {
    Window* top = Menu().windowsController ? Menu().windowsController->LastWindow() : nullptr;
    return top ? top->sceneObject().name : "none";
}

MainMenu::LocalCreaturesHolder* MenuTest::List() const {
    return engine.world().FindObjectOfType<MainMenu::LocalCreaturesHolder>();
}

void MenuTest::StepsUntilScene(int index, int limit) {
    // Running out of steps is not reported here, so callers must check the scene themselves.
    for (int i = 0; i < limit && engine.scenes().activeIndex() != index; ++i) Steps(1);
    Steps(3);
}

}  // namespace menutest
