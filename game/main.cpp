// plankton: the game. Without options it opens the game's window; `--headless --frames N`
// runs the game loop without a window; `--screenshot FILE.png --frames N` draws N frames
// offscreen and writes the last one. Every option is checked before anything opens.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/network.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/platform_modules.h"
#include "engine/render/render_module.h"
#include "engine/storage/folders.h"
#include "game/app/launch_options.h"
#include "game/scenes/editor_scene.h"
#include "game/scenes/house_ad_test_scene.h"
#include "game/scenes/render_test_scene.h"
#include "game/scenes/ui_framework_test_scene.h"
#include "game/scenes/ui_test_scene.h"
#include "game/ui/templates/ui_look.h"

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
    {Scenes::Editor::sceneName, Scenes::Editor::Register},
    {Scenes::HouseAdTest::sceneName, Scenes::HouseAdTest::Register},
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
// where the display does not pace them.
void RunWindow(engine::Engine& engine, const engine::Window& window, const LaunchOptions& options) {
    engine::FramePacer pacer({.vsync = window.vsync(), .refreshRate = window.refreshRate(), .maxFps = options.maxFps});
    for (int frame = 0; !engine.quitRequested() && (options.frames == 0 || frame < options.frames); ++frame)
        engine.Step(pacer.NextFrame());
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
    if (!options.assetDir.empty()) engine::Folders::SetAssets(options.assetDir);
    engine::Network::SetOffline(options.offline);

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
        const engine::PlatformModules modules = engine::AddPlatformModules(engine, platform);
        // Until the game's own scenes exist, the window and the screenshot show the render test;
        // a headless run loads only the scene it is given.
        const std::string first =
            options.scene.empty() && !options.headless ? Scenes::RenderTest::sceneName : options.scene;
        if (!options.creature.empty()) Scenes::Editor::OpenCreatureFile(options.creature);
        if (!first.empty()) engine.scenes().Load(first);

        if (options.headless) {
            engine.StepFrames(options.frames);
            engine.Quit();
            engine::Log::Info("ran " + std::to_string(options.frames) + " frames");
            return 0;
        }
        if (screenshot) {
            engine.StepFrames(options.frames);
            modules.renderer->Capture()->SavePNG(options.screenshot);
            engine.Quit();
            engine::Log::Info("wrote " + options.screenshot + " after " + std::to_string(options.frames) + " frames");
            return 0;
        }
        RunWindow(engine, *modules.window, options);
        engine.Quit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plankton: %s\n", e.what());
        return 1;
    }
    return 0;
}
