#include "engine/platform/window.h"

#include <GL/glew.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/events.h"
#include "engine/platform/native_window_size.h"
#include "engine/platform/screen.h"
#include "engine/render/gl/gl_info.h"
#include "engine/render/gpu_handle.h"

namespace engine {

namespace {
Window* currentWindow = nullptr;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool leakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool leakChecked = true;
#else
constexpr bool leakChecked = false;
#endif
#else
constexpr bool leakChecked = false;
#endif

// Closing the window unloads the GL driver and the libraries it brought. The leak checker runs
// at exit and can name the library of a leaked block only while that library is still loaded,
// so in a leak-checked build every library loaded now stays loaded until exit: the system
// libraries' own leaks are then recognised by name (and suppressed) and ours stand out.
void KeepLibrariesLoadedForTheLeakCheck() {
    if constexpr (leakChecked) {
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void*) {
                if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                return 0;
            },
            nullptr);
    }
}
}

Window::Window(WindowConfig config) : config_(std::move(config)) {
    ChooseVideoDriver();
    StartVideo();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Open(config_.samples > 1 && !config_.hidden ? config_.samples : 1);
    if (config_.samples > 1 && !config_.hidden && gl::IsSoftwareRasterizer()) {
        // Multisampling on a CPU rasterizer costs more than the rest of the frame: reopen without.
        Log::Info("window: software rasterizer, multisampling off");
        Close();
        Open(1);
    }
    SetVsync(config_.vsync);
    gpu::ContextCreated();
    currentWindow = this;
    Log::Info(std::string("window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (config_.fullscreen) SetFullscreen(true);
    UpdateScreen();
}

void Window::Open(int samples) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config_.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config_.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                               config_.height, flags);
    if (!window_ && samples > 1) {
        // Some displays offer no multisampled visual: try again without it.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                                   config_.height, flags);
    }
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot open a window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot create an OpenGL 3.3 core context: " + why);
    }
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    // GLEW asks for the extension string the old way, which a core context refuses; clear it.
    while (glGetError() != GL_NO_ERROR) {}
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
        Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(std::string("cannot load OpenGL functions: ") + reinterpret_cast<const char*>(glewGetErrorString(glew)));
    }
}

void Window::Close() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

Window::~Window() {
    KeepLibrariesLoadedForTheLeakCheck();
    gpu::ContextLost();
    if (currentWindow == this) currentWindow = nullptr;
    Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!config_.hidden) Screen::ResetToHeadless();
}

Window* Window::current() { return currentWindow; }

void Window::StartVideo() {
    // A busy X server can refuse a new client for a moment (the connection fails with EAGAIN
    // right after another client closed), which SDL reports as no X11 at all; it passes
    // within a few tries.
    constexpr int tries = 10;
    constexpr Uint32 pause = 50;  // milliseconds, doubled after each try
    Uint32 wait = pause;
    for (int attempt = 1; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0; ++attempt) {
        if (attempt == tries) throw WindowError(std::string("cannot start SDL video: ") + SDL_GetError());
        SDL_Delay(wait);
        wait = std::min<Uint32>(wait * 2, 400);
    }
}

void Window::ChooseVideoDriver() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && value[0];
    };
    if (set("SDL_VIDEODRIVER")) return;  // the user's choice
    std::error_code ec;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool wayland = runtime && std::filesystem::is_directory(runtime, ec) &&
                         (set("WAYLAND_DISPLAY") || std::filesystem::exists(std::filesystem::path(runtime) / "wayland-0", ec));
    if (!wayland && !set("DISPLAY"))
        throw WindowError("no display to open a window on (DISPLAY is not set): run it under xvfb-run, or headless");
    // Without a Wayland session, asking Wayland first only makes it complain about the missing
    // runtime folder before SDL goes on to X11.
    if (!wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

void Window::PollInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
        platform::DispatchEvent(event);
    }
    // A resize the server makes without telling SDL (or a full screen it never makes) shows
    // only in the window's real size.
    UpdateScreen();
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            if (Engine::exists()) Engine::current().Quit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != SDL_GetWindowID(window_)) break;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                if (Engine::exists()) Engine::current().Quit();
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                UpdateScreen();
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                ToggleFullscreen();
                if (onFullscreenToggled) onFullscreenToggled(fullscreen_);
            }
            break;
        default:
            break;
    }
}

void Window::SetVsync(bool value) {
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (value) {
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
        vsync_ = false;
    }
}

void Window::AfterFrame() {
    if (!config_.hidden) SDL_GL_SwapWindow(window_);
}

void Window::SetFullscreen(bool value) {
    if (SDL_SetWindowFullscreen(window_, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot switch the full screen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = value;
    UpdateScreen();
}

platform::WindowSize Window::pointSize() const {
    if (const auto native = platform::NativeWindowSize(window_)) return *native;
    platform::WindowSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

platform::WindowSize Window::drawableSize() const {
    // SDL's X11 backend draws one pixel per point.
    if (const auto native = platform::NativeWindowSize(window_)) return *native;
    platform::WindowSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

float Window::pixelsPerPoint() const {
    const int points = pointSize().width, pixels = drawableSize().width;
    return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

float Window::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return static_cast<float>(mode.refresh_rate);
}

void Window::UpdateScreen() {
    if (config_.hidden) return;
    const platform::WindowSize size = drawableSize();
    if (size == drawable_ && size.width == Screen::width() && size.height == Screen::height()) return;
    drawable_ = size;
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
    Screen::Set(size.width, size.height, dpi);
}

}  // namespace engine
