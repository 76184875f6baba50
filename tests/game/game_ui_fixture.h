#pragma once
// A headless engine with scripted input and the user interface, as the game's screens run:
// the input module fills engine::Input from a script, the UI reads the mouse (or the fingers)
// from it through UiInputSource, and a screen canvas at the reference size holds the controls,
// which wear the game's skin as they do in the game.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/input_script.h"
#include "engine/ui/canvas.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "game/input/ui_input_source.h"
#include "game/ui/templates/ui_look.h"
#include "tests/game/headless_run.h"

namespace gametest {

// The centre of a control on the screen: at the headless 1920 x 1080 the canvas is the screen.
inline engine::Vector2 ScreenCentre(const engine::Transform& control) {
    const auto corners = control.sceneObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

class GameUiTest : public ::testing::Test {
protected:
    enum class UiPointers { Mouse, Touches };

    explicit GameUiTest(UiPointers pointers = UiPointers::Mouse) : engine(Config()) {
        input = &engine.AddModule(std::make_unique<engine::InputModule>());
        ui = &engine.AddModule(std::make_unique<engine::UiModule>(
            pointers == UiPointers::Mouse ? UiInputSource::Mouse() : UiInputSource::Touches()));
        UiTemplates::ApplyToDefaultControls();
        canvas = &engine::DefaultControls::CreateCanvas();
    }
    ~GameUiTest() override { RestoreScreenAndTime(); }

    static engine::EngineConfig Config() { return HeadlessConfig(11); }

    // Plays the script, one frame per step; `afterFrame` runs after each step (the game's
    // per-frame poll of its pointer controllers).
    void Run(engine::InputScript script, const std::function<void()>& afterFrame = {}) {
        const int frames = script.frameCount();
        input->Play(std::move(script));
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            if (afterFrame) afterFrame();
        }
    }
    // A left click at a screen point over two frames (down, then up).
    void Click(engine::Vector2 at) {
        engine::InputScript s;
        s.Frame().MouseMove(at).MouseDown();
        s.Frame().MouseUp();
        Run(std::move(s));
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }

    engine::Engine engine;
    engine::InputModule* input = nullptr;
    engine::UiModule* ui = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace gametest
