#pragma once
// The size a window really has on the display server, asked of the server itself. SDL keeps
// its own idea of the size, which it updates from the server's notices; where nobody manages
// the windows (a bare X server), a switch to the full screen changes SDL's idea but not the
// window, and no notice ever corrects it.

#include <optional>

struct SDL_Window;

namespace engine::platform {

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The X server's size of the window in pixels (which SDL's X11 backend also uses as points);
// nothing when the window is not on X11 or the server does not answer.
std::optional<WindowSize> NativeWindowSize(SDL_Window* window);

}  // namespace engine::platform
