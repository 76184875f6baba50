/*
 * Asks the X server directly for a window's size, reaching its X11 handles through SDL, and gives
 * no size when a step fails.
 */
#include "engine/platform/native_window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace engine::platform {

std::optional<WindowSize> NativeWindowSize(SDL_Window* window) {
    if (!window) return std::nullopt;
    SDL_SysWMinfo info;
    // SDL checks this version before it fills in the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return std::nullopt;
    if (attributes.width <= 0 || attributes.height <= 0) return std::nullopt;
    return WindowSize{attributes.width, attributes.height};
}

}  // namespace engine::platform
