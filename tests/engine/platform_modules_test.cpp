// The platform modules as the game sets them up, headless: scripted input goes through
// InputModule and engine::Input to the controls in the same frame, typed text and editing keys
// reach a text field in typing order, the mouse standing in for a finger clicks once, world
// canvases are hit through the main camera, and sound keeps its clocks without a device.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/platform/platform_modules.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

class PlatformModulesTest : public enginetest::EngineTest {
protected:
    PlatformModulesTest() {
        Screen::ResetToHeadless();
        PlatformOptions options;
        options.display = PlatformOptions::Display::Headless;
        modules = AddPlatformModules(engine, options);
        canvas = &DefaultControls::CreateCanvas();
    }
    ~PlatformModulesTest() override {
        Input::SetMouseActsAsTouch(true);
        Screen::ResetToHeadless();
    }

    // Plays the script to its end, one frame per step.
    void Play(InputScript script) {
        const int frames = script.frameCount();
        modules.input->Play(std::move(script));
        for (int i = 0; i < frames; ++i) engine.Step();
    }

    PlatformModules modules;
    Canvas* canvas = nullptr;
};

// The middle of the headless 1920 × 1080 screen.
constexpr Vector2 screenCentre{960, 540};

}  // namespace

TEST_F(PlatformModulesTest, HeadlessRunsHaveInputUiPhysicsAndSilentSoundButNoWindowOrRenderer) {
    EXPECT_EQ(modules.window, nullptr);
    EXPECT_EQ(modules.renderer, nullptr);
    ASSERT_NE(modules.input, nullptr);
    ASSERT_NE(modules.ui, nullptr);
    EXPECT_NE(modules.physics, nullptr);
    ASSERT_NE(modules.audio, nullptr);
    EXPECT_FALSE(modules.audio->hasDevice());
    EXPECT_EQ(engine.GetModule<UiModule>(), modules.ui);
}

TEST_F(PlatformModulesTest, AClickReachesAButtonInTheFrameItIsReleased) {
    for (bool mouseIsFinger : {true, false}) {
        Input::SetMouseActsAsTouch(mouseIsFinger);
        Button& button = DefaultControls::CreateButton(canvas->transform(), "Go");
        std::vector<long long> clickFrames;
        button.onClick.AddListener([&] { clickFrames.push_back(Time::frameCount); });

        InputScript script;
        script.Frame().MouseMove(screenCentre);
        script.Frame().MouseDown();
        script.Frame().MouseUp();
        script.Frames(2);
        const long long start = Time::frameCount;
        Play(std::move(script));
        // Input is polled before the UI in the same frame: no frame of delay, and one click
        // even while the mouse also plays a finger.
        EXPECT_EQ(clickFrames, std::vector<long long>{start + 3}) << "mouse as finger: " << mouseIsFinger;
        DestroyImmediate(button.sceneObject());
    }
}

TEST_F(PlatformModulesTest, TypedTextAndEditingKeysReachAFieldInTypingOrder) {
    InputField& field = DefaultControls::CreateInputField(canvas->transform(), "name");
    // Each case starts from "sea" with the caret at the end; `type` runs in one frame.
    struct Case {
        const char* name;
        std::vector<const char*> frames;  // per frame: text, with \b for a Backspace press
        const char* expected;
    };
    const Case cases[] = {
        {"typing", {"l"}, "seal"},
        {"one Backspace deletes one character", {"\b"}, "se"},
        {"a Backspace after text in the same frame", {"ab\b"}, "seaa"},
        {"text after a Backspace in the same frame", {"\bx"}, "sex"},
        {"mixed in one frame", {"xy\b\bz\bw"}, "seaw"},
        {"held Backspace repeating", {"\b", "\b"}, "s"},
    };
    for (const Case& c : cases) {
        field.SetTextWithoutNotify("sea");
        field.ActivateInputField();
        ASSERT_TRUE(modules.ui->eventSystem().wantsTextInput()) << c.name;
        InputScript script;
        bool held = false;
        for (const char* frame : c.frames) {
            script.Frame();
            std::string text;
            auto flush = [&] {
                if (!text.empty()) script.Text(text);
                text.clear();
            };
            for (const char* p = frame; *p; ++p) {
                if (*p != '\b') {
                    text += *p;
                    continue;
                }
                flush();
                script.KeyDown(KeyCode::Backspace, held);
                held = true;
            }
            flush();
        }
        if (held) script.Frame().KeyUp(KeyCode::Backspace);
        script.Frames(3);
        Play(std::move(script));
        EXPECT_EQ(field.text(), c.expected) << c.name;
        field.DeactivateInputField();
        engine.Step();
    }
}

TEST_F(PlatformModulesTest, ReturnEndsTheEditAndTheTextAfterItGoesNowhere) {
    InputField& field = DefaultControls::CreateInputField(canvas->transform(), "name");
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
    field.ActivateInputField();
    InputScript script;
    script.Frame().Text("ok").KeyDown(KeyCode::Return).Text("lost");
    script.Frame().KeyUp(KeyCode::Return);
    script.Frames(2);
    Play(std::move(script));
    EXPECT_EQ(field.text(), "ok");
    EXPECT_EQ(ended, std::vector<std::string>{"ok"});
    EXPECT_FALSE(field.isFocused());
    // The text typed after Return was dropped, not kept for the next edit.
    field.ActivateInputField();
    engine.StepFrames(2);
    EXPECT_EQ(field.text(), "ok");
}

TEST_F(PlatformModulesTest, WorldCanvasesAreHitThroughTheMainCamera) {
    // A screen other than the reference size: a world canvas is not scaled to it.
    Screen::Set(960, 540, 96);
    SceneObject& eye = SceneObject::Create("Camera");
    eye.tag = "MainCamera";
    const Camera& camera = eye.AddComponent<Camera>();
    Canvas& world = DefaultControls::CreateCanvas("World", Canvas::RenderMode::WorldSpace);
    world.rectTransform().SetSizeDelta({4, 3});
    world.transform().SetPosition({0, 0, 10});
    Image& panel = DefaultControls::CreateImage(world.transform(), "Panel", Color::white, {4, 3});
    engine.Step();
    EXPECT_EQ(world.transform().localScale(), Vector3::one);

    auto hitsAt = [&](Vector3 p) {
        const Vector3 s = camera.WorldToScreenPoint(p);
        return modules.ui->eventSystem().RaycastAll({s.x, s.y});
    };
    const auto hits = hitsAt({0, 0, 10});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object.get(), &panel.sceneObject());
    EXPECT_NEAR(hits[0].distance, 10.0f - camera.nearClipPlane, 1e-3f);
    EXPECT_EQ(hitsAt({1.9f, 1.4f, 10}).size(), 1u) << "near the panel's upper-right corner";
    EXPECT_TRUE(hitsAt({2.1f, 1.4f, 10}).empty()) << "beside the panel";
}

TEST_F(PlatformModulesTest, SoundPlaysForItsLengthWithoutADevice) {
    auto& source = SceneObject::Create("Speaker").AddComponent<AudioSource>();
    // A quarter of a second at 1 kHz.
    source.SetClip(AudioClip::FromSamples(std::vector<std::int16_t>(250, 1000), 1, 1000, "beep"));
    source.Play();
    engine.StepFrames(6);  // 0.1 s
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.1f, 1e-4f);
    engine.StepFrames(12);  // 0.3 s in all
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}
