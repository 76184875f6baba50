// The game's window on an X server of its own without a window manager, where asking for the
// full screen may leave the window's real size unchanged: the screen the layout reads must
// follow the size the window really has.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "tests/support/virtual_display.h"

// Xlib's macros (None, Bool, …) would clash with the engine's names: after them.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>



namespace {

struct Size {
    int width = 0, height = 0;
};

// The window's size as the X server has it.
Size ServerSize(const engine::Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window.handle(), &info) || info.subsystem != SDL_SYSWM_X11) return {};
    XWindowAttributes attributes{};
    XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
    return {attributes.width, attributes.height};
}

void PressF11() {
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&f11);
}

}  // namespace

TEST(Window, TheScreenFollowsTheWindowsRealSizeThroughFullScreenAndBack) {
    const testsupport::OwnDisplay display(1920, 1080);
    ASSERT_TRUE(display.started()) << "Xvfb did not start (scripts/setup installs it)";
    engine::Engine engine;
    engine::WindowConfig config;
    config.vsync = false;
    config.samples = 1;
    engine::Window& window = engine.AddModule(std::make_unique<engine::Window>(config));
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
            SDL_Delay(5);
        }
    };
    frames(5);
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);

    for (bool fullscreen : {true, false}) {
        PressF11();
        frames(20);
        EXPECT_EQ(window.fullscreen(), fullscreen);
        const Size real = ServerSize(window);
        ASSERT_GT(real.width, 0);
        EXPECT_EQ(engine::Screen::width(), real.width) << (fullscreen ? "full screen" : "back in the window");
        EXPECT_EQ(engine::Screen::height(), real.height) << (fullscreen ? "full screen" : "back in the window");
    }
    EXPECT_EQ(engine::Screen::width(), 1280) << "the window is back to its size";
}
