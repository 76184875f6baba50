// plankton: the game. Without options it opens the game's window; `--headless --frames N`
// runs the game loop without a window; `--screenshot FILE.png --frames N` draws N frames
// offscreen and writes the last one.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform_modules.h"
#include "engine/render/render_module.h"
#include "engine/storage/folders.h"
#include "game/scenes/editor_scene.h"
#include "game/scenes/render_test_scene.h"
#include "game/scenes/ui_framework_test_scene.h"
#include "game/scenes/ui_test_scene.h"
#include "game/ui/templates/ui_look.h"

namespace {

struct Size {
    int width = 1280, height = 720;
};

// Reads "WxH" (for example 1280x720).
std::optional<Size> ParseSize(const std::string& text) {
    Size s;
    char x = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &s.width, &x, &s.height, &rest) != 3 || (x != 'x' && x != 'X')) return std::nullopt;
    if (s.width <= 0 || s.height <= 0 || s.width > 16384 || s.height > 16384) return std::nullopt;
    return s;
}

void RegisterScenes(engine::SceneManager& scenes) {
    Scenes::RenderTest::Register(scenes);
    Scenes::UiTest::Register(scenes);
    Scenes::UiFrameworkTest::Register(scenes);
    Scenes::Editor::Register(scenes);
}

// Asks for the named scene; false (with a message) when there is none.
bool LoadScene(engine::Engine& engine, const std::string& name) {
    if (!engine.scenes().IndexOf(name)) {
        engine::Log::Error("no scene named '" + name + "'");
        return false;
    }
    engine.scenes().Load(name);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plankton: shape a microscopic sea creature and make it thrive."};
    bool headless = false;
    int frames = 0;
    std::optional<std::uint32_t> seed;
    float frameTime = 1.0f / 60.0f;
    std::string screenshot, sizeText = "1280x720", scene, dataDir, assetDir, creatureFile;
    app.add_flag("--headless", headless, "Run the game loop without a window, GL or audio device");
    app.add_option("--frames", frames, "Number of frames to run (0: until the window closes)")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", seed, "Seed of the shared random generator");
    app.add_option("--frame-time", frameTime, "Length of one headless or screenshot frame in seconds")->check(CLI::PositiveNumber);
    app.add_option("--screenshot", screenshot, "Draw the frames offscreen and write the last one to this PNG file");
    app.add_option("--size", sizeText, "Size of the screenshot, WxH");
    app.add_option("--scene", scene, "Scene to load first");
    app.add_option("--data-dir", dataDir, "Folder for settings and saved creatures (default: $XDG_DATA_HOME/plankton)");
    app.add_option("--asset-dir", assetDir, "Folder of the game's shipped assets");
    app.add_option("--creature", creatureFile, "With --scene editor: a creature's save file to edit as a new creature");
    CLI11_PARSE(app, argc, argv);
    if (!dataDir.empty()) engine::Folders::SetPersistentData(dataDir);
    if (!assetDir.empty()) engine::Folders::SetAssets(assetDir);

    const std::optional<Size> size = ParseSize(sizeText);
    if (!size) {
        std::fprintf(stderr, "plankton: --size wants WxH with positive numbers, not '%s'\n", sizeText.c_str());
        return 2;
    }
    if (!screenshot.empty() && frames <= 0) {
        std::fprintf(stderr, "plankton: --screenshot needs --frames N with N ≥ 1\n");
        return 2;
    }

    engine::EngineConfig config;
    config.headless = headless || !screenshot.empty();
    config.frameTime = frameTime;
    config.seed = seed;
    engine::Engine engine(config);
    RegisterScenes(engine.scenes());
    // Every scene's controls wear the game's skin.
    UiTemplates::ApplyToDefaultControls();

    // Every way of running gets the same modules; only the display differs.
    engine::PlatformOptions platform;
    if (headless) {
        platform.display = engine::PlatformOptions::Display::Headless;
    } else if (!screenshot.empty()) {
        // Frames are drawn into an offscreen target of the asked size, with the fixed frame
        // time, so a screenshot is repeatable.
        platform.display = engine::PlatformOptions::Display::Offscreen;
        platform.offscreenWidth = size->width;
        platform.offscreenHeight = size->height;
    }

    try {
        const engine::PlatformModules modules = engine::AddPlatformModules(engine, platform);
        // Until the game's own scenes exist, the window and the screenshot show the render test;
        // a headless run loads only the scene it is given.
        const std::string first = scene.empty() && !headless ? Scenes::RenderTest::sceneName : scene;
        if (!creatureFile.empty()) Scenes::Editor::OpenCreatureFile(creatureFile);
        if (!first.empty() && !LoadScene(engine, first)) return 1;

        if (headless) {
            engine.StepFrames(frames);
            engine.Quit();
            engine::Log::Info("ran " + std::to_string(frames) + " frames");
            return 0;
        }
        if (!screenshot.empty()) {
            engine.StepFrames(frames);
            modules.renderer->Capture()->SavePNG(screenshot);
            engine.Quit();
            engine::Log::Info("wrote " + screenshot + " after " + std::to_string(frames) + " frames");
            return 0;
        }

        auto last = std::chrono::steady_clock::now();
        for (int frame = 0; !engine.quitRequested() && (frames == 0 || frame < frames); ++frame) {
            const auto now = std::chrono::steady_clock::now();
            engine.Step(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        engine.Quit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plankton: %s\n", e.what());
        return 1;
    }
    return 0;
}
