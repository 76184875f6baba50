// Real input under Xvfb: xdotool injects X events through the XTEST extension, the X server
// delivers them to the window under the pointer, SDL's X11 backend turns them into SDL events,
// and the window's pump hands them to InputModule. The test starts its own Xvfb, opens a plain
// SDL window in place of the game's, pumps it the way the window module does, and checks that
// a click and a key press arrive with the right positions and frame phases.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/platform/events.h"
#include "engine/platform/screen.h"
#include "tests/support/virtual_display.h"

using namespace engine;

namespace {

constexpr int windowWidth = 320, windowHeight = 240;

using testsupport::ScopedEnv;
using testsupport::Spawn;
using testsupport::VirtualDisplay;
using testsupport::Wait;

}  // namespace

TEST(InputUnderXvfb, XdotoolClicksAndKeysReachTheGame) {
    VirtualDisplay display(windowWidth, windowHeight);
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    const ScopedEnv onDisplay("DISPLAY", display.name());
    const ScopedEnv x11("SDL_VIDEODRIVER", "x11");
    // The private display has no session bus; without this libdbus would try to start one.
    const ScopedEnv noSessionBus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("input", 0, 0, windowWidth, windowHeight, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        Screen::Set(windowWidth, windowHeight, 96);
        Engine engine;
        engine.AddModule(std::make_unique<InputModule>());
        auto frame = [&] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) platform::DispatchEvent(e);
            engine.Step();
        };
        // Let the window appear before input is sent to it.
        for (int i = 0; i < 10; ++i) frame();

        const pid_t xdotool = Spawn({"xdotool", "mousemove", "100", "40", "click", "1", "key", "Escape"});
        ASSERT_GT(xdotool, 0) << "xdotool is missing (scripts/setup installs it)";
        EXPECT_EQ(Wait(xdotool), 0);

        long long downFrame = -1, upFrame = -1, touchBegan = -1, touchEnded = -1, escapeFrame = -1;
        Vector2 downAt, touchAt;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (escapeFrame < 0 || upFrame < 0 || touchEnded < 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the input did not arrive";
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frame();
            const long long now = Time::frameCount;
            if (Input::GetMouseButtonDown(MouseButton::Left)) {
                downFrame = now;
                downAt = Input::mousePosition();
            }
            if (Input::GetMouseButtonUp(MouseButton::Left)) upFrame = now;
            if (Input::GetKeyDown(KeyCode::Escape)) escapeFrame = now;
            for (const Touch& t : Input::touches()) {
                if (t.phase == TouchPhase::Began) {
                    touchBegan = now;
                    touchAt = t.position;
                }
                if (t.phase == TouchPhase::Ended) touchEnded = now;
            }
        }
        EXPECT_EQ(downAt, Vector2(100, windowHeight - 1 - 40));
        EXPECT_GT(upFrame, downFrame);
        EXPECT_GE(downFrame, 0);
        EXPECT_EQ(touchBegan, downFrame);  // the mouse stands in for a finger
        EXPECT_EQ(touchAt, downAt);
        EXPECT_EQ(touchEnded, upFrame);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    Screen::ResetToHeadless();
}
