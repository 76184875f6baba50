// plankton: the game. Without options it opens the game's window on the main menu;
// `--headless --frames N` runs the game loop without a window; `--screenshot FILE.png --frames N`
// draws N frames offscreen and writes the last one. `--scene cell [--creature FILE.txt]` starts
// in the cell stage; `--input FILE` replays scripted input, `--record FILE` writes the window's
// input in the same form, and `--state-digest` prints the stage's state when the run ends.
// `--scene cell --autoplay [--levels N]` lets the stage play itself; headless, the run's record
// is printed as one JSON object.
// Every option is checked before anything opens.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_module.h"
#include "engine/net/network.h"
#include "engine/platform/desktop_settings.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/install_layout.h"
#include "engine/platform/platform_modules.h"
#include "engine/platform/screen.h"
#include "engine/platform/screenshot_key.h"
#include "engine/render/render_module.h"
#include "engine/storage/files.h"
#include "engine/storage/folders.h"
#include "engine/storage/stored_settings.h"
#include "game/app/launch_options.h"
#include "game/app/scene.h"
#include "game/input/input_script_file.h"
#include "game/online/server_address.h"
#include "game/scenes/app_services.h"
#include "game/scenes/cell_stage_scene.h"
#include "game/scenes/direct_start.h"
#include "game/scenes/editor_scene.h"
#include "game/scenes/house_ad_test_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/online_test_scene.h"
#include "game/scenes/render_test_scene.h"
#include "game/scenes/ui_framework_test_scene.h"
#include "game/scenes/ui_test_scene.h"
#include "game/stage/cell/autoplay/autoplay.h"
#include "game/stage/cell/initializer.h"
#include "game/stage/cell/state_digest.h"
#include "game/ui/templates/toast_template.h"
#include "game/ui/templates/ui_look.h"
#include "game/ui/toast.h"

namespace {

struct SceneEntry {
    const char* name;
    void (*Register)(engine::SceneManager&);
};

// Every scene the game has, by the name --scene takes.
constexpr SceneEntry scenes[] = {
    {Scenes::RenderTest::sceneName, Scenes::RenderTest::Register},
    {Scenes::UiTest::sceneName, Scenes::UiTest::Register},
    {Scenes::UiFrameworkTest::sceneName, Scenes::UiFrameworkTest::Register},
    {Scenes::HouseAdTest::sceneName, Scenes::HouseAdTest::Register},
    {Scenes::OnlineTest::sceneName, Scenes::OnlineTest::Register},
    {Scenes::Menu::sceneName, Scenes::Menu::Register},
    {Scenes::Editor::sceneName, Scenes::Editor::Register},
    {Scenes::CellStage::sceneName, Scenes::CellStage::Register},
};

// The house ads' test mode by the name of its outcome (checked by LaunchOptions); none for ""
// (the real cards).
std::optional<engine::HouseAds::Outcome> AdsOutcome(const std::string& name) {
    using Outcome = engine::HouseAds::Outcome;
    if (name == "watched") return Outcome::Watched;
    if (name == "closed") return Outcome::ClosedEarly;
    if (name == "failed") return Outcome::FailedToLoad;
    if (name == "never") return Outcome::NeverLoads;
    return std::nullopt;
}

// The window's loop: one frame after another at the pace of the display, or of the frame cap
// where the display does not pace them. A recorded run, or one given a frame time, steps every
// frame by that fixed time (still paced to real time), so that a replay with the same seed and
// frame time reaches the same state.
void RunWindow(engine::Engine& engine, const engine::Window& window, const LaunchOptions& options,
               InputRecorder* recorder) {
    const auto pacing = [&] {
        return engine::FramePacer::Options{.vsync = window.vsync(), .refreshRate = window.refreshRate(), .maxFps = options.maxFps};
    };
    std::optional<engine::FramePacer> pacer(std::in_place, pacing());
    bool vsync = window.vsync();
    const bool fixedSteps = recorder || options.frameTimeGiven;
    for (int frame = 0; !engine.quitRequested() && (options.frames == 0 || frame < options.frames); ++frame) {
        if (recorder) recorder->BeginFrame();
        if (options.autoplay) Stage::Cell::Autoplay::Attach(engine);
        // The options (or a reset) can switch vsync while the game runs.
        if (window.vsync() != vsync) {
            vsync = window.vsync();
            pacer.emplace(pacing());
        }
        const float realSeconds = pacer->NextFrame();
        engine.Step(fixedSteps ? options.frameTime : realSeconds);
    }
}

// Writes the recorded input; false (with a message) when the file cannot be written.
bool WriteRecording(const InputRecorder& recorder, const std::string& path) {
    try {
        engine::Files::ReplaceAtomically(path, recorder.Text());
        engine::Log::Info("recorded the input to " + path);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plankton: cannot write the recording: %s\n", e.what());
        return false;
    }
}

// An automatic run without --data-dir keeps its settings in a fresh folder of its own, so that
// every run starts the stage at its first level and leaves the player's own data untouched.
struct AutoplayData {
    explicit AutoplayData(bool wanted) {
        if (!wanted) return;
        folder = std::filesystem::temp_directory_path() / ("plankton-autoplay-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);
        engine::Folders::SetPersistentData(folder);
    }
    ~AutoplayData() {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
};

void PrintStateDigest() {
    if (const auto digest = Stage::Cell::StateDigest::OfRunningStage()) std::printf("%s\n", digest->Line().c_str());
    else std::printf("state-digest none (no cell stage is running)\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> sceneNames;
    for (const SceneEntry& s : scenes) sceneNames.emplace_back(s.name);
    const LaunchOptions::Outcome read = LaunchOptions::Parse(argc, argv, sceneNames);
    if (!read.output.empty()) std::fputs(read.output.c_str(), stdout);
    if (!read.error.empty()) std::fprintf(stderr, "%s\n", read.error.c_str());
    if (!read.options) return read.exitCode;
    const LaunchOptions& options = *read.options;

    if (!options.dataDir.empty()) engine::Folders::SetPersistentData(options.dataDir);
    const AutoplayData autoplayData(options.autoplay && options.dataDir.empty());
    // An installed game reads the assets installed beside it; a build runs on the source's.
    if (const auto installed = engine::InstallLayout::InstalledAssets()) engine::Folders::SetDefaultAssets(*installed);
    if (!options.assetDir.empty()) engine::Folders::SetAssets(options.assetDir);
    engine::Log::Info("assets: " + engine::Folders::Assets().string());
    engine::Network::SetOffline(options.offline);
    ServerAddress::SetForRun(options.server.empty() ? std::nullopt : std::optional<std::string>(options.server),
                             options.serverCa.empty() ? std::nullopt : std::optional<std::string>(options.serverCa));

    const bool screenshot = !options.screenshot.empty();
    engine::EngineConfig config;
    config.headless = options.headless || screenshot;
    config.frameTime = options.frameTime;
    config.seed = options.seed;
    engine::Engine engine(config);
    for (const SceneEntry& s : scenes) s.Register(engine.scenes());
    // Every scene's controls wear the game's skin.
    UiTemplates::ApplyToDefaultControls();

    // Every way of running gets the same modules; only the display differs.
    engine::PlatformOptions platform;
    platform.window.vsync = options.vsync;
    if (!options.headless && !screenshot) {
        // The window comes back the way the player left it; --no-vsync still wins.
        try {
            const engine::DesktopSettings settings = engine::DesktopSettings::Shared();
            platform.window.vsync = options.vsync && settings.Vsync();
            platform.window.fullscreen = settings.Fullscreen();
        } catch (const engine::StorageError& e) {
            engine::Log::Warning(std::string("the stored window settings cannot be read: ") + e.what());
        }
    }
    platform.ads.testOutcome = AdsOutcome(options.adsTest);
    if (options.headless) {
        platform.display = engine::PlatformOptions::Display::Headless;
    } else if (screenshot) {
        // Frames are drawn into an offscreen target of the asked size, with the fixed frame
        // time, so a screenshot is repeatable.
        platform.display = engine::PlatformOptions::Display::Offscreen;
        platform.offscreenWidth = options.width;
        platform.offscreenHeight = options.height;
    }

    try {
        std::optional<InputScriptFile> script;
        if (!options.input.empty()) {
            script = InputScriptFile::Read(options.input);
            // A headless run has the screen the input was taken on.
            if (options.headless && script->screenWidth)
                engine::Screen::Set(*script->screenWidth, *script->screenHeight, engine::Screen::headlessDpi);
        }
        if (options.scene == Scenes::Editor::sceneName) {
            // The editor edits a creature given on the command line as a new one of the player's.
            if (options.creature) Scenes::Editor::OpenCreatureFile(*options.creature);
        } else if (options.creature || options.scene == Scenes::CellStage::sceneName) {
            DirectStart::Open(options.creature);
            Stage::Cell::Initializer::startLevel = options.level;
        }

        const engine::PlatformModules modules = engine::AddPlatformModules(engine, platform);
        if (modules.window)
            modules.window->onFullscreenToggled = [](bool fullscreen) { engine::DesktopSettings::Shared().SetFullscreen(fullscreen); };
        if (modules.screenshots) {
            // Every scene shows the toast, also one that has no toast of its own.
            const auto toast = [](std::string message) {
                if (!Toast::main) UiTemplates::BuildToast();
                Toast::Show(std::move(message));
            };
            modules.screenshots->onSaved = [toast](const std::filesystem::path& file) {
                toast("Screenshot saved: " + file.filename().string());
            };
            modules.screenshots->onFailed = [toast](const std::string&) { toast("Could not save the screenshot"); };
        }
        // The game starts in the main menu; a headless run loads only the scene it is given.
        const std::string first =
            options.scene.empty() && !options.headless ? Scenes::Menu::sceneName : options.scene;
        // The menu makes the application object with its music, sounds and ads; a run that
        // starts in the editor or the stage gets them here.
        if (first == Scenes::Editor::sceneName || first == Scenes::CellStage::sceneName) Scenes::AppServices::MakeApp();
        if (first == Scenes::CellStage::sceneName) Scene::current = SceneName::CellStage;
        if (!first.empty()) engine.scenes().Load(first);
        if (script) modules.input->Play(std::move(script->script));

        if (options.headless && options.autoplay) {
            const auto record = Stage::Cell::Autoplay::Run(engine, options.frames, options.levels);
            if (options.stateDigest) PrintStateDigest();
            std::printf("%s\n", record.Json().c_str());
            std::fflush(stdout);
            engine.Quit();
            return 0;
        }
        if (options.headless) {
            engine.StepFrames(options.frames);
            if (options.stateDigest) PrintStateDigest();
            engine.Quit();
            engine::Log::Info("ran " + std::to_string(options.frames) + " frames");
            return 0;
        }
        if (screenshot) {
            if (options.autoplay) Stage::Cell::Autoplay::Run(engine, options.frames, options.levels);
            else engine.StepFrames(options.frames);
            modules.renderer->Capture()->SavePNG(options.screenshot);
            if (options.stateDigest) PrintStateDigest();
            engine.Quit();
            engine::Log::Info("wrote " + options.screenshot + " after " + std::to_string(options.frames) + " frames");
            return 0;
        }
        std::optional<InputRecorder> recorder;
        if (!options.record.empty()) recorder.emplace();
        RunWindow(engine, *modules.window, options, recorder ? &*recorder : nullptr);
        if (options.stateDigest) PrintStateDigest();
        engine.Quit();
        if (recorder && !WriteRecording(*recorder, options.record)) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plankton: %s\n", e.what());
        return 1;
    }
    return 0;
}
