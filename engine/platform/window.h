#pragma once
// Window: the game's SDL2 window with an OpenGL 3.3 core context. It is resizable, 1280 × 720
// by default, high-dpi aware, synchronised to the display when asked, and F11 switches it
// between a window and the full screen (telling onFullscreenToggled, which keeps the choice).
// Once per frame (the input poll) it pumps SDL's events
// and hands each to platform::DispatchEvent; closing the window asks the engine to quit. After
// the frame it presents what was drawn. It keeps engine::Screen at the drawable size the window
// really has, in pixels, checked every frame, and the display's dpi.
//
// Add it before the RenderModule: the renderer draws with the context the window makes.

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/native_window_size.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The window or its GL context cannot be made (no display, no GL 3.3).
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowConfig {
    std::string title = "Plankton";
    int width = 1280, height = 720;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;
    // A hidden window only carries the GL context (offscreen drawing, screenshots); it leaves
    // engine::Screen to the offscreen target.
    bool hidden = false;
    // Multisampling of the window's framebuffer (1: none); left off on a software rasterizer.
    int samples = 4;
};

class Window : public Module {
public:
    explicit Window(WindowConfig config = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window that exists, or null.
    static Window* current();

    void PollInput() override;
    void AfterFrame() override;

    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool value);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    // Called with the new state after F11 switched the full screen.
    std::function<void(bool fullscreen)> onFullscreenToggled;
    // The window's real size in points (SDL reports the mouse in points) and in drawable pixels
    // (the screen is measured in pixels), as the display server has them.
    platform::WindowSize pointSize() const;
    platform::WindowSize drawableSize() const;
    // Drawable pixels per window point (2 on a doubled high-dpi display).
    float pixelsPerPoint() const;
    // Whether the swaps were asked to wait for the display (the display may still not honour
    // it), and the display's refresh in Hz (0 when it does not say).
    bool vsync() const { return vsync_; }
    // Asks the swaps to wait for the display (adaptive where the driver has it), or not.
    void SetVsync(bool value);
    float refreshRate() const;
    SDL_Window* handle() const { return window_; }
    // Only carries the GL context (offscreen drawing).
    bool hidden() const { return config_.hidden; }

private:
    // Picks X11 where no Wayland session can be; throws when there is no display at all.
    static void ChooseVideoDriver();
    static void StartVideo();
    // Makes the window and its context with that many samples per pixel (1: none).
    void Open(int samples);
    void Close();
    void HandleEvent(const SDL_Event& event);
    void UpdateScreen();

    WindowConfig config_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    platform::WindowSize drawable_;
};

}  // namespace engine
