/*
 * Sizes the world canvas to fill the orthographic camera's view and places it `distance` in front,
 * turned the same way.
 */
#include "game/menu/world_canvas_fit.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace MainMenu {

void WorldCanvasFit::Fit() {
    if (!canvas || !camera) return;
    // At least 1, so that a zero-sized window does not divide by zero below.
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    const float height = static_cast<float>(std::max(1, engine::Screen::height()));
    camera->orthographic = true;
    // The orthographic size is half the view's height.
    camera->orthographicSize = referenceHeight / 2;
    canvas->rectTransform().SetSizeDelta({referenceHeight * width / height, referenceHeight});
    canvas->dynamicPixelsPerUnit = height / referenceHeight;
    engine::Transform& t = canvas->transform();
    t.SetPosition(camera->transform().position() + camera->transform().forward() * distance);
    t.SetRotation(camera->transform().rotation());
}

}  // namespace MainMenu
