// F12 and F11 in a real window on an X server of our own: F12 writes the frame on the screen as
// a PNG of the window's size into the data folder's "Screenshots" and tells its listener; a
// second shot in the same second gets a name of its own; F11 tells its listener the new state;
// the desktop settings switch the full screen and vsync of the shown window.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/desktop_settings.h"
#include "engine/platform/platform_modules.h"
#include "engine/platform/screen.h"
#include "engine/platform/screenshot_key.h"
#include "engine/render/texture.h"
#include "engine/storage/folders.h"
#include "engine/storage/stored_settings.h"
#include "tests/support/virtual_display.h"

#include <SDL.h>

namespace {

void PushKey(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.windowID = 0;
        SDL_PushEvent(&event);
    }
}

TEST(ScreenshotKey, F12WritesTheWindowsFrameF11TellsTheFullScreenAndTheSettingsSwitchIt) {
    const testsupport::OwnDisplay display(1920, 1080);
    ASSERT_TRUE(display.started()) << "Xvfb did not start (scripts/setup installs it)";
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("plankton-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::Folders::SetPersistentData(data);

    {
        engine::Engine engine;
        engine::PlatformOptions options;
        options.window.vsync = false;
        options.window.samples = 1;
        options.gamepads = false;
        options.audio.output = engine::AudioModule::Output::Silent;
        const engine::PlatformModules modules = engine::AddPlatformModules(engine, options);
        ASSERT_TRUE(modules.screenshots);
        std::vector<std::filesystem::path> saved;
        modules.screenshots->onSaved = [&](const std::filesystem::path& file) { saved.push_back(file); };
        std::vector<bool> toggled;
        modules.window->onFullscreenToggled = [&](bool value) { toggled.push_back(value); };

        engine::SceneObject& o = engine::SceneObject::Create("Camera");
        auto& camera = o.AddComponent<engine::Camera>();
        camera.backgroundColor = engine::Color(1, 0, 0, 1);
        for (int i = 0; i < 3; ++i) engine.Step();

        PushKey(SDLK_F12);
        for (int i = 0; i < 3; ++i) engine.Step();
        PushKey(SDLK_F12);
        for (int i = 0; i < 3; ++i) engine.Step();
        ASSERT_EQ(saved.size(), 2u);
        EXPECT_NE(saved[0], saved[1]) << "two shots, two files";
        for (const auto& file : saved) {
            EXPECT_EQ(file.parent_path(), data / "Screenshots");
            EXPECT_EQ(file.extension(), ".png");
            const auto picture = engine::Texture::LoadPNG(file);
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->width(), engine::Screen::width());
            EXPECT_EQ(picture->height(), engine::Screen::height());
            const engine::Color32 centre = picture->GetPixel32(picture->width() / 2, picture->height() / 2);
            EXPECT_EQ(centre.r, 255) << "the camera's red";
            EXPECT_EQ(centre.g, 0);
            EXPECT_EQ(centre.a, 255);
        }

        PushKey(SDLK_F11);
        for (int i = 0; i < 3; ++i) engine.Step();
        EXPECT_EQ(toggled, std::vector<bool>{true});
        EXPECT_EQ(modules.window->fullscreen(), true);

        // The settings switch the shown window at once, and the reset puts it back.
        engine::StoredSettings store(data / "settings.sqlite");
        engine::DesktopSettings settings(store);
        settings.ResetToDefaults();
        EXPECT_FALSE(modules.window->fullscreen());
        settings.SetFullscreen(true);
        EXPECT_TRUE(modules.window->fullscreen());
        settings.SetVsync(false);
        EXPECT_FALSE(modules.window->vsync());
        settings.ResetToDefaults();
        EXPECT_FALSE(modules.window->fullscreen());
    }
    engine::Folders::SetPersistentData({});
    std::filesystem::remove_all(data);
}

}  // namespace
