/*
 * Converts positions between SDL's top-down coordinates and the engine's bottom-up screen pixels.
 * Mouse points are scaled by the window they came from, while fingers need only the screen size.
 */
#include "engine/input/sdl_coordinates.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/platform/screen.h"
#include "engine/platform/window.h"

namespace engine::detail {

namespace {
// Pixels per window point on each axis, and the window height in points.
struct WindowScale {
    float x = 1, y = 1;
    int heightInPoints = 0;
};

// Falls back to one pixel per point and the screen height when there is no window, video is not
// running or the size is not positive, which also avoids dividing by zero.
WindowScale ScaleOf(std::uint32_t windowId) {
    WindowScale s;
    s.heightInPoints = Screen::height();
    if (windowId == 0 || !SDL_WasInit(SDL_INIT_VIDEO)) return s;
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return s;
    // The window's real size: SDL's own idea of it can be stale (see Window::pointSize).
    int w = 0, h = 0;
    if (const Window* game = Window::current(); game && game->handle() == window) {
        const platform::WindowSize points = game->pointSize();
        w = points.width;
        h = points.height;
    } else {
        SDL_GetWindowSize(window, &w, &h);
    }
    if (w <= 0 || h <= 0) return s;
    s.x = static_cast<float>(Screen::width()) / static_cast<float>(w);
    s.y = static_cast<float>(Screen::height()) / static_cast<float>(h);
    s.heightInPoints = h;
    return s;
}
}  // namespace

Vector2 MousePointToScreen(std::uint32_t windowId, int x, int y) {
    const WindowScale s = ScaleOf(windowId);
    // The -1 is there because points are counted from 0. With 300 points over 600 pixels, y = 299
    // gives 0 and y = 0 gives 598, the lower row of the top block.
    return {static_cast<float>(x) * s.x, static_cast<float>(s.heightInPoints - 1 - y) * s.y};
}

void ScreenToMousePoint(Vector2 pixel, int& x, int& y) {
    x = static_cast<int>(std::lround(pixel.x));
    y = Screen::height() - 1 - static_cast<int>(std::lround(pixel.y));
}

Vector2 FingerToScreen(float x, float y) {
    // Fingers are fractions, not counted rows, so no -1: y = 0.25 on a height of 600 gives 450.
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

void ScreenToFinger(Vector2 pixel, float& x, float& y) {
    x = pixel.x / static_cast<float>(Screen::width());
    y = 1.0f - pixel.y / static_cast<float>(Screen::height());
}

}  // namespace engine::detail
