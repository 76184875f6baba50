#pragma once
// MainMenu::WorldCanvasFit: keeps the menu's world canvas covering the view of an orthographic
// camera that looks straight at it, as a screen canvas covers the screen: its height is the
// reference height, its width follows the screen's shape, and its text is rasterised for the
// screen's pixels. Windows moved under it keep their anchored placement.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class Canvas;
}

namespace MainMenu {

class WorldCanvasFit : public engine::Behaviour {
    ENGINE_COMPONENT(WorldCanvasFit)
public:
    static constexpr float referenceHeight = 1080;

    // Sizes and places the canvas for the current screen.
    void Fit();

    // --- set in the scene ---
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> camera;
    // How far in front of the camera the canvas lies.
    float distance = 500;

protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }
};

}  // namespace MainMenu
