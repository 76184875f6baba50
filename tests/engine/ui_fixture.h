#pragma once
// A headless engine with the UI module, a screen canvas at the 1920 × 1080 reference size and
// a scripted mouse: each helper queues one frame of input and steps the engine once.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_system.h"
#include "engine_fixture.h"

namespace enginetest {

class UiTest : public EngineTest {
protected:
    UiTest() {
        engine::Screen::ResetToHeadless();
        ui = &engine.AddModule(std::make_unique<engine::UiModule>([this] { return NextFrame(); }));
        canvas = &engine::DefaultControls::CreateCanvas();
    }
    ~UiTest() override { engine::Screen::ResetToHeadless(); }

    engine::Transform& root() { return canvas->transform(); }
    engine::EventSystem& events() { return ui->eventSystem(); }
    const engine::UiDrawList& Draw() { return ui->drawList(); }

    // A point of the canvas (centre-origin canvas units) as a screen point at scale 1.
    static engine::Vector2 At(float x, float y) { return {960 + x, 540 + y}; }

    // --- scripted input: each call is one frame ---
    void Frame(engine::UiInputFrame frame) {
        queue.push_back(std::move(frame));
        engine.Step();
    }
    void Mouse(engine::Vector2 p, bool pressed, bool held, bool released) {
        mouse = p;
        engine::UiPointerState s;
        s.position = p;
        s.pressed = pressed;
        s.held = held;
        s.released = released;
        engine::UiInputFrame f;
        f.pointers.push_back(s);
        Frame(f);
    }
    void MoveTo(engine::Vector2 p) { Mouse(p, false, buttonDown, false); }
    void Press(engine::Vector2 p) {
        buttonDown = true;
        Mouse(p, true, true, false);
    }
    void Release(engine::Vector2 p) {
        buttonDown = false;
        Mouse(p, false, false, true);
    }
    void Click(engine::Vector2 p) {
        Press(p);
        Release(p);
    }
    void Type(std::string text, std::vector<engine::UiKey> keys = {}) {
        engine::UiInputFrame f = Idle();
        f.keyboard.typedText = std::move(text);
        f.keyboard.keysPressed = std::move(keys);
        Frame(f);
    }

    std::deque<engine::UiInputFrame> queue;
    engine::UiModule* ui = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Vector2 mouse{-500, -500};
    bool buttonDown = false;

private:
    // Without a scripted frame the mouse stays where it was.
    engine::UiInputFrame Idle() const {
        engine::UiPointerState s;
        s.position = mouse;
        s.held = buttonDown;
        engine::UiInputFrame f;
        f.pointers.push_back(s);
        return f;
    }
    engine::UiInputFrame NextFrame() {
        if (queue.empty()) return Idle();
        engine::UiInputFrame f = std::move(queue.front());
        queue.pop_front();
        return f;
    }
};

inline void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
inline void ExpectNear(engine::Vector3 actual, engine::Vector2 expected, float tolerance = 1e-3f) {
    ExpectNear(engine::Vector2(actual.x, actual.y), expected, tolerance);
}

}  // namespace enginetest
