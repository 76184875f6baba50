// The ui-framework-test scene on screen: scripts/test draws it with `plankton --screenshot FILE
// --frames N --size WxH --scene ui-framework-test` (the path in PLANKTON_UI_FRAMEWORK_PNG, N in
// PLANKTON_UI_FRAMEWORK_FRAMES, WxH in PLANKTON_UI_FRAMEWORK_SIZE); the test steps the same
// scene headless at that size and checks the picture where the layout puts the home window's
// buttons and labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_modules.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/ui_framework_test_scene.h"

using namespace engine;

namespace {
int Luminance(Color32 c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

Rect ScreenRect(const RectTransform& t) {
    const auto corners = t.GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}
}  // namespace

TEST(UiFrameworkTestScene, ScreenshotShowsTheHomeWindowWhereTheLayoutPutsIt) {
    const char* path = std::getenv("PLANKTON_UI_FRAMEWORK_PNG");
    if (!path) GTEST_SKIP() << "no screenshot given (PLANKTON_UI_FRAMEWORK_PNG); scripts/test makes one under Xvfb";
    const char* sizeEnv = std::getenv("PLANKTON_UI_FRAMEWORK_SIZE");
    const std::string sizeText = sizeEnv ? sizeEnv : "1280x720";
    const int frames = std::getenv("PLANKTON_UI_FRAMEWORK_FRAMES") ? std::atoi(std::getenv("PLANKTON_UI_FRAMEWORK_FRAMES")) : 30;
    const int width = std::stoi(sizeText), height = std::stoi(sizeText.substr(sizeText.find('x') + 1));

    auto shot = Texture::LoadPNG(path);
    ASSERT_EQ(shot->width(), width);
    ASSERT_EQ(shot->height(), height);

    Screen::Set(width, height, 96);
    Log::SetQuiet(true);
    Engine engine(EngineConfig{});
    PlatformOptions options;
    options.display = PlatformOptions::Display::Headless;
    options.audio.output = AudioModule::Output::Silent;
    AddPlatformModules(engine, options);
    Scenes::UiFrameworkTest::Register(engine.scenes());
    engine.scenes().Load(Scenes::UiFrameworkTest::sceneName);
    engine.StepFrames(frames);

    auto clampX = [&](float x) { return std::clamp(static_cast<int>(x), 0, width - 1); };
    auto clampY = [&](float y) { return std::clamp(static_cast<int>(y), 0, height - 1); };

    // Every button of the home window stands out from its panel, just inside its left edge
    // (where its label does not reach), and carries light label ink across its middle.
    int buttons = 0;
    for (Button* button : engine.world().FindObjectsOfType<Button>()) {
        const RectTransform* rect = button->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << button->name();
        const Rect r = ScreenRect(*rect);
        if (r.width < 20 || r.height < 10) continue;
        ++buttons;
        const Color32 face = shot->GetPixel32(clampX(r.x + r.width * 0.06f), clampY(r.y + r.height * 0.5f));
        const Color32 outside = shot->GetPixel32(clampX(r.x - 12), clampY(r.y + r.height * 0.5f));
        EXPECT_GT(Luminance(face), Luminance(outside) + 25) << button->name();
        int ink = 0;
        for (int x = clampX(r.x + r.width * 0.2f); x < clampX(r.x + r.width * 0.8f); ++x)
            if (Luminance(shot->GetPixel32(x, clampY(r.y + r.height * 0.5f))) > 200) ++ink;
        EXPECT_GT(ink, 3) << "the label of " << button->name();
    }
    EXPECT_GE(buttons, 5) << "the home window's five buttons";
}
