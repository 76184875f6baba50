// The game's window at three shapes on a real X server: a 16:9 window, a wide one and a tall
// one. The screen follows the window's real size, and the game's canvases show the whole
// 1920 x 1080 layout in each: it scales by the smaller of the two ratios, so nothing is cut
// off, the longer side widens the canvas, and controls anchored to the corners sit at the
// window's corners.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "tests/support/virtual_display.h"

#include <SDL.h>

namespace {

using engine::Vector2;

struct ScreenBox {
    Vector2 low, high;
};

ScreenBox OnScreen(const engine::RectTransform& rect) {
    const auto c = rect.GetWorldCorners();
    return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
}

TEST(WindowScaling, TheWholeLayoutShowsInAWideATallAndA16By9Window) {
    const testsupport::OwnDisplay display(2560, 1920);
    ASSERT_TRUE(display.started()) << "Xvfb did not start (scripts/setup installs it)";
    engine::Engine engine;
    engine::WindowConfig config;
    config.vsync = false;
    config.samples = 1;
    engine::Window& window = engine.AddModule(std::make_unique<engine::Window>(config));
    engine.AddModule(std::make_unique<engine::UiModule>());

    engine::Canvas& canvas = engine::DefaultControls::CreateCanvas("Game");
    canvas.screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
    // The reference area, and a button in the top right corner.
    engine::RectTransform& area = engine::DefaultControls::CreateRect(canvas.transform(), "Area", {1920, 1080});
    engine::RectTransform& corner =
        *engine::DefaultControls::CreateButton(canvas.transform(), "Pause", {120, 120}).GetComponent<engine::RectTransform>();
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    corner.SetAnchoredPosition({0, 0});

    struct Case {
        int width, height;
        float scale;
    };
    for (auto [width, height, scale] : {Case{1280, 720, 1280.0f / 1920}, Case{2560, 1080, 1.0f}, Case{1080, 1920, 1080.0f / 1920}}) {
        SDL_SetWindowSize(window.handle(), width, height);
        for (int i = 0; i < 20 && (engine::Screen::width() != width || engine::Screen::height() != height); ++i) {
            engine.Step();
            SDL_Delay(10);
        }
        engine.Step();
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        ASSERT_EQ(engine::Screen::width(), width) << shape;
        ASSERT_EQ(engine::Screen::height(), height) << shape;
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), scale) << shape;

        const ScreenBox layout = OnScreen(area);
        EXPECT_GE(layout.low.x, -0.5f) << shape;
        EXPECT_GE(layout.low.y, -0.5f) << shape;
        EXPECT_LE(layout.high.x, width + 0.5f) << shape;
        EXPECT_LE(layout.high.y, height + 0.5f) << shape;
        // It touches the window on the side that decides the scale, centred on the other.
        EXPECT_NEAR(std::min(layout.low.x, layout.low.y), 0, 0.5f) << shape;
        EXPECT_NEAR((layout.low.x + layout.high.x) / 2, width / 2.0f, 0.5f) << shape;
        EXPECT_NEAR((layout.low.y + layout.high.y) / 2, height / 2.0f, 0.5f) << shape;

        const ScreenBox pause = OnScreen(corner);
        EXPECT_NEAR(pause.high.x, width, 0.5f) << shape;
        EXPECT_NEAR(pause.high.y, height, 0.5f) << shape;
        EXPECT_NEAR(pause.high.x - pause.low.x, 120 * scale, 0.5f) << shape;
    }
}

}  // namespace
