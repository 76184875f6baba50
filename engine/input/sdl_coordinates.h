#pragma once
// Conversions between SDL's event coordinates and the engine's screen pixels.
//
// SDL reports the mouse in window points with y down, and fingers normalised to 0..1 over the
// window, also with y down. The engine uses drawable pixels (engine::Screen) with the origin at
// the lower-left corner and y up. On a high-density display a window point covers several
// pixels; a point maps to the lower-left pixel of its block. Events without a window (window
// id 0, as scripted input sends them) take points to be pixels of engine::Screen.

#include <cstdint>

#include "engine/math/math.h"

namespace engine::detail {

Vector2 MousePointToScreen(std::uint32_t windowId, int x, int y);
// The inverse for window id 0: the point that MousePointToScreen(0, …) maps to `pixel`.
void ScreenToMousePoint(Vector2 pixel, int& x, int& y);

Vector2 FingerToScreen(float x, float y);
void ScreenToFinger(Vector2 pixel, float& x, float& y);

}  // namespace engine::detail
