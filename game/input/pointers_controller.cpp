/*
 * Computes the static metrics that Pointer's Scaled reads. Making any controller refreshes them
 * for those already alive too.
 */
#include "game/input/pointers_controller.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "game/input/i_all_pointers_controller.h"
#include "game/input/touch_controller.h"

PointersController::PointersController() { UpdateScreenMetrics(); }

void PointersController::UpdateScreenMetrics() {
    float dpi = engine::Screen::dpi();
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    // Also keeps a reported dpi of 0 out of the division below.
    if (dpi < minPlausibleDpi || dpi > maxPlausibleDpi) dpi = fallbackDpi;
    screenSize = std::sqrt(w * w + h * h) / dpi;
    aspectRatio = h > 0 ? w / h : 1.0f;  // a minimised window reports no height
    // Logs the dpi as reported, so after the fallback the diagonal does not match it.
    engine::Log::Info("pointers: screen " + std::to_string(engine::Screen::width()) + " x " +
                      std::to_string(engine::Screen::height()) + " px, dpi " + std::to_string(engine::Screen::dpi()) +
                      ", diagonal " + std::to_string(screenSize) + " in");
}

// The caller owns the result, which keeps only a raw pointer to the listener.
std::unique_ptr<TouchController> PointersController::GetDefault(IAllPointersController& listener) {
    return std::make_unique<TouchController>(&listener);
}
