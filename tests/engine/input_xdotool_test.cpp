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

extern char** environ;

using namespace engine;

namespace {

constexpr int windowWidth = 320, windowHeight = 240;

pid_t Spawn(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An X server of our own on a free display, stopped with the test.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string screen = std::to_string(windowWidth) + "x" + std::to_string(windowHeight) + "x24";
        pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"}, &actions);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // Xvfb writes its display number once it accepts clients.
        char buffer[16] = {};
        std::size_t got = 0;
        while (pid_ > 0 && got < sizeof buffer - 1) {
            const ssize_t n = read(fds[0], buffer + got, sizeof buffer - 1 - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
            if (buffer[got - 1] == '\n') break;
        }
        close(fds[0]);
        if (got > 1) display_ = ":" + std::string(buffer, got - 1);
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            Wait(pid_);
        }
    }
    const std::string& name() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(InputUnderXvfb, XdotoolClicksAndKeysReachTheGame) {
    VirtualDisplay display;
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
