// The ui-test scene, headless, on screen and under real input.
//
// Headless: the scene is built through the platform modules and driven with scripted input.
// Screenshot: scripts/test draws the scene with `plankton --screenshot FILE --frames N --size WxH
// --scene ui-test` (the path in PLANKTON_UI_TEST_PNG, N in PLANKTON_UI_TEST_FRAMES, WxH in
// PLANKTON_UI_TEST_SIZE; 30 and 1280x720 by default); the test steps the same scene headless
// at that size and checks the picture where the layout puts each control. Real input: with a
// display (scripts/test runs it under Xvfb), the test starts an X server of its own, opens the
// game's window with the game's modules, and drives the controls with xdotool. The scene
// wears the game's skin, handed over as the game does at its start; the colours the
// screenshot should show are the skin's.

#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/platform/platform_modules.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_module.h"
#include "game/scenes/ui_test_scene.h"
#include "game/ui/templates/ui_look.h"
#include "tests/support/virtual_display.h"
#include "tests/support/mean_pixel.h"

using namespace engine;
using UiTemplates::look;

namespace {

constexpr int kDefaultFrames = 30;

// The scene through the game's modules, headless or in a window.
struct SceneRun {
    explicit SceneRun(PlatformOptions::Display display = PlatformOptions::Display::Headless, int width = 0,
                      int height = 0)
        : engine(Config(display)) {
        PlatformOptions options;
        options.display = display;
        options.window.width = width;
        options.window.height = height;
        options.window.vsync = false;
        options.window.resizable = false;
        options.window.samples = 1;
        options.audio.output = AudioModule::Output::Silent;
        modules = AddPlatformModules(engine, options);
        UiTemplates::ApplyToDefaultControls();
        Scenes::UiTest::Register(engine.scenes());
        engine.scenes().Load(Scenes::UiTest::sceneName);
        engine.Step();
    }
    static EngineConfig Config(PlatformOptions::Display display) {
        Log::SetQuiet(true);
        EngineConfig config;
        config.headless = display == PlatformOptions::Display::Headless;
        return config;
    }
    // "Name" or "Name/Child/…": the named object, then a path below it.
    SceneObject& Find(const std::string& path) {
        const std::size_t slash = path.find('/');
        SceneObject* o = World::current().Find(path.substr(0, slash));
        if (o && slash != std::string::npos) {
            Transform* t = o->transform().Find(path.substr(slash + 1));
            o = t ? &t->sceneObject() : nullptr;
        }
        EXPECT_NE(o, nullptr) << path;
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* c = Find(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    // The object's rectangle in screen pixels (lower-left origin).
    Rect ScreenRect(const std::string& path) {
        const auto corners = Get<RectTransform>(path).GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    std::string TextOf(const std::string& path) { return Get<Text>(path).text; }

    Engine engine;
    PlatformModules modules;
};

float Distance(Color32 a, Color32 b) {
    return std::sqrt(static_cast<float>((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)));
}
std::string Describe(Color32 c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", c.r, c.g, c.b);
    return text;
}
Color Mix(Color over, Color under, float alpha) { return Color::Lerp(under, over, alpha); }

}  // namespace

TEST(UiTestScene, BuildsEveryControlInItsStartingState) {
    Screen::ResetToHeadless();
    SceneRun run;
    run.engine.StepFrames(5);
    EXPECT_EQ(run.TextOf("ClickCount"), "Clicks: 0");
    EXPECT_TRUE(run.Get<Toggle>("LightsToggle").isOn());
    EXPECT_FALSE(run.Get<Toggle>("BubblesToggle").isOn());
    EXPECT_FLOAT_EQ(run.Get<Slider>("DepthSlider").value(), 7);
    EXPECT_TRUE(run.Get<Slider>("DepthSlider").wholeNumbers());
    EXPECT_EQ(run.TextOf("DepthLabel"), "Depth: 7 m");
    EXPECT_EQ(run.TextOf("LightLabel"), "Light: 25 %");
    EXPECT_FALSE(run.Get<Dropdown>("ReefDropdown").isExpanded());
    EXPECT_EQ(run.TextOf("ReefDropdown/Label"), "Reef");
    EXPECT_TRUE(run.Get<Dropdown>("OpenDropdown").isExpanded());
    EXPECT_EQ(run.TextOf("OpenDropdown/Label"), "Kelp");
    EXPECT_EQ(run.Get<InputField>("NameField").text(), "Sea salt");
    EXPECT_EQ(run.TextOf("NameEcho"), "Hello, Sea salt");
    EXPECT_EQ(run.Get<InputField>("PasswordField").text(), "secret");
    EXPECT_EQ(run.TextOf("PasswordField/Text"), "******");
    EXPECT_EQ(run.TextOf("AccentLabel"), "Żółw");
    EXPECT_GE(run.Get<Text>("Paragraph").layout().lines().size(), 3u) << "the paragraph wraps";

    // The grid: four fixed columns of equal cells, row by row from the upper left.
    const Rect first = run.ScreenRect("Cell 0");
    for (int i = 0; i < 8; ++i) {
        const Rect cell = run.ScreenRect("Cell " + std::to_string(i));
        EXPECT_NEAR(cell.width, 119, 1e-3f);
        EXPECT_NEAR(cell.x, first.x + (i % 4) * (119 + 12), 1e-3f) << i;
        EXPECT_NEAR(cell.y, first.y - (i / 4) * (62 + 12), 1e-3f) << i;
    }
}

TEST(UiTestScene, ControlsAnswerScriptedInput) {
    Screen::ResetToHeadless();
    SceneRun run;
    auto centre = [&](const std::string& path) { return run.ScreenRect(path).center(); };
    auto play = [&](InputScript script) {
        const int frames = script.frameCount();
        run.modules.input->Play(std::move(script));
        run.engine.StepFrames(frames + 2);
    };
    auto click = [&](Vector2 at) {
        InputScript s;
        s.Frame().MouseMove(at);
        s.Frame().MouseDown();
        s.Frame().MouseUp();
        play(std::move(s));
    };

    click(centre("Dropdown List/Item 2"));
    EXPECT_EQ(run.Get<Dropdown>("OpenDropdown").value(), 2);
    EXPECT_FALSE(run.Get<Dropdown>("OpenDropdown").isExpanded());
    EXPECT_EQ(run.TextOf("OpenDropdown/Label"), "Lagoon");

    click(centre("PressButton"));
    click(centre("PressButton"));
    EXPECT_EQ(run.TextOf("ClickCount"), "Clicks: 2");

    click(centre("BubblesToggle/Background"));
    EXPECT_TRUE(run.Get<Toggle>("BubblesToggle").isOn());

    // Dragging the depth handle to the track's left end.
    const Rect track = run.ScreenRect("DepthSlider");
    InputScript drag;
    drag.Frame().MouseMove(centre("DepthSlider/Handle Slide Area/Handle"));
    drag.Frame().MouseDown();
    for (int i = 1; i <= 5; ++i) drag.Frame().MouseMove(Vector2(track.xMax() - i * track.width / 4, track.center().y));
    drag.Frame().MouseUp();
    play(std::move(drag));
    EXPECT_FLOAT_EQ(run.Get<Slider>("DepthSlider").value(), 0);
    EXPECT_EQ(run.TextOf("DepthLabel"), "Depth: 0 m");

    // Typing at the end of the name.
    const Rect field = run.ScreenRect("NameField");
    click(Vector2(field.xMax() - 8, field.center().y));
    ASSERT_TRUE(run.Get<InputField>("NameField").isFocused());
    InputScript typing;
    for (int i = 0; i < 4; ++i) typing.Frame().KeyDown(KeyCode::Backspace, i > 0);
    typing.Frame().KeyUp(KeyCode::Backspace).Text("cucumber");
    play(std::move(typing));
    EXPECT_EQ(run.Get<InputField>("NameField").text(), "Sea cucumber");
    EXPECT_EQ(run.TextOf("NameEcho"), "Hello, Sea cucumber");
}

TEST(UiTestScene, ScreenshotShowsEachControlWhereTheLayoutPutsIt) {
    const char* path = std::getenv("PLANKTON_UI_TEST_PNG");
    if (!path) GTEST_SKIP() << "no screenshot given (PLANKTON_UI_TEST_PNG); scripts/test makes one under Xvfb";
    const std::string sizeText = std::getenv("PLANKTON_UI_TEST_SIZE") ? std::getenv("PLANKTON_UI_TEST_SIZE") : "1280x720";
    const int frames = std::getenv("PLANKTON_UI_TEST_FRAMES") ? std::atoi(std::getenv("PLANKTON_UI_TEST_FRAMES")) : kDefaultFrames;
    const int width = std::stoi(sizeText), height = std::stoi(sizeText.substr(sizeText.find('x') + 1));

    auto shot = Texture::LoadPNG(path);
    ASSERT_EQ(shot->width(), width);
    ASSERT_EQ(shot->height(), height);
    Screen::Set(width, height, 96);
    SceneRun run;
    run.engine.StepFrames(frames - 1);
    const float scale = height / 1080.0f;

    // The mean colour of a (2r + 1)² patch around a pixel.
    auto pixel = [&](Vector2 p, int r = 1) {
        return MeanPixel(*shot, static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), r);
    };
    // A point of an object's rectangle: fractions of its width and height from its lower-left.
    auto at = [&](const std::string& object, float fx, float fy) {
        const Rect r = run.ScreenRect(object);
        return Vector2(r.x + r.width * fx, r.y + r.height * fy);
    };
    auto expectColor = [&](Vector2 p, Color expected, const std::string& what, float tolerance = 8) {
        const Color32 got = pixel(p), want(expected);
        EXPECT_LT(Distance(got, want), tolerance) << what << ": " << Describe(got) << " instead of " << Describe(want);
    };
    // Pixels of the label's own colour inside its rectangle.
    auto inkOf = [&](const Rect& r, Color color) {
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
                if (x >= 0 && y >= 0 && x < width && y < height && Distance(shot->GetPixel32(x, y), Color32(color)) < 40) ++n;
        return n;
    };

    // The water: a gradient from the shallows at the top to the deep at the bottom.
    const float gapX = (run.ScreenRect("CardImage").xMax() + run.ScreenRect("CardButton").xMin()) * 0.5f;
    const Color32 top = pixel({gapX, height * 0.8f}), bottom = pixel({gapX, height * 0.1f});
    EXPECT_GT(top.b, bottom.b + 25) << Describe(top) << " over " << Describe(bottom);
    EXPECT_LT(Distance(pixel({gapX, 1}), Color32(look().abyss)), 10) << "the bottom row";

    // Cards, at their lower-right corners where nothing else lies.
    for (const char* card : {"CardImage", "CardButton", "CardSlider", "CardDropdown", "CardInput", "CardGrid"})
        expectColor(at(card, 0.97f, 0.03f), look().panel, card);

    // Image and text: the textured cell (coral nucleus, pale body, aqua rim, transparent beyond).
    const Rect cell = run.ScreenRect("CellImage");
    const Color32 nucleus = pixel({cell.center().x + cell.width * 0.08f, cell.center().y - cell.height * 0.06f});
    EXPECT_LT(Distance(nucleus, Color32(look().warmButton)), 12) << "nucleus " << Describe(nucleus);
    const Color32 body = pixel({cell.center().x - cell.width * 0.2f, cell.center().y + cell.height * 0.1f});
    EXPECT_GT(body.r, 180) << "pale body " << Describe(body);
    expectColor({cell.xMin() + 2, cell.yMin() + 2}, look().panel, "around the cell, its picture is transparent");
    expectColor(at("SandSwatch", 0.5f, 0.5f), look().sand, "the plain image");
    // "Żółw": every glyph is drawn where the layout put it (Ż, ó and ł included).
    const UiDrawList& list = run.modules.ui->drawList();
    const Rect accentRect = run.ScreenRect("AccentLabel");
    int glyphs = 0;
    for (const UiQuad& q : list.quads) {
        if (q.kind != UiTextureKind::Glyphs || !accentRect.Contains((q.position[0] + q.position[2]) * 0.5f)) continue;
        ++glyphs;
        const Rect box(q.position[0].x, q.position[0].y, q.position[2].x - q.position[0].x, q.position[2].y - q.position[0].y);
        EXPECT_GT(inkOf(box, look().text), box.width * 2) << "glyph " << glyphs << " of Żółw";
    }
    EXPECT_EQ(glyphs, 4) << "Ż, ó, ł, w";
    // The paragraph wraps: ink on its first and on its last line.
    const Text& paragraph = run.Get<Text>("Paragraph");
    const Rect para = run.ScreenRect("Paragraph");
    const auto& lines = paragraph.layout().lines();
    ASSERT_GE(lines.size(), 3u);
    for (const auto* line : {&lines.front(), &lines.back()}) {
        // Baselines are in the label's own space (its pivot at the centre).
        const float baseline = para.center().y + line->baseline * scale;
        const Rect band(para.x, baseline - 2, para.width, paragraph.fontSize * 0.6f * scale);
        EXPECT_GT(inkOf(band, look().text), 30) << "a line of the paragraph at " << baseline;
    }

    // Button and toggles.
    expectColor(at("PressButton", 0.06f, 0.5f), look().button, "the button");
    EXPECT_GT(inkOf(run.ScreenRect("PressButton"), look().buttonText), 40) << "its label";
    EXPECT_GT(inkOf(run.ScreenRect("ClickCount"), look().text), 40) << "the click count";
    expectColor(at("LightsToggle/Background/Checkmark", 0.5f, 0.5f), look().accent, "the check mark of an on toggle");
    expectColor(at("BubblesToggle/Background", 0.5f, 0.5f), look().field, "an off toggle shows no check mark");
    EXPECT_GT(inkOf(run.ScreenRect("LightsToggle/Label"), look().text), 40) << "the toggle's label";

    // Sliders: the fill up to the value, the track beyond it, the handle at the value.
    for (const char* name : {"DepthSlider", "LightSlider"}) {
        const std::string slider = name;
        const float value = run.Get<Slider>(slider).normalizedValue();
        expectColor(at(slider + "/Fill Area", value * 0.5f, 0.5f), look().accent, slider + " fill");
        expectColor(at(slider + "/Fill Area", (1 + value) * 0.5f + 0.05f, 0.5f), look().track, slider + " track");
        expectColor(at(slider + "/Handle Slide Area/Handle", 0.5f, 0.5f), look().handle, slider + " handle");
        EXPECT_GT(inkOf(run.ScreenRect(name == std::string("DepthSlider") ? "DepthLabel" : "LightLabel"), look().text), 40);
    }

    // Drop-downs: the closed one, and the open list with its chosen item marked.
    expectColor(at("ReefDropdown", 0.55f, 0.12f), look().field, "the closed drop-down");
    EXPECT_GT(inkOf(run.ScreenRect("ReefDropdown/Label"), look().fieldText), 20) << "its caption";
    expectColor(at("Dropdown List/Item 1", 0.9f, 0.5f), look().selectedItem, "the chosen item");
    expectColor(at("Dropdown List/Item 2", 0.9f, 0.5f), look().listItem, "another item");
    EXPECT_GT(inkOf(run.ScreenRect("Dropdown List/Item 3"), look().fieldText), 20) << "an item's label";

    // Text input: the fields, their texts, the echo and the masked password.
    for (const char* field : {"NameField", "PasswordField"}) {
        expectColor(at(field, 0.97f, 0.5f), look().field, field);
        EXPECT_GT(inkOf(run.ScreenRect(std::string(field) + "/Text"), look().fieldText), 20) << field << " text";
    }
    EXPECT_GT(inkOf(run.ScreenRect("NameEcho"), look().text), 40) << "the echo";

    // The grid's cells in their colours.
    for (int i = 0; i < 8; ++i) {
        const std::string name = "Cell " + std::to_string(i);
        expectColor(at(name, 0.5f, 0.5f), Scenes::UiTest::CellColor(i), name);
    }

    // The fading group at half alpha: over the card, and over the coral bar beneath it.
    const float a = Scenes::UiTest::fadedAlpha;
    // The panel is in the skin's foam text colour and its label in the panel colour.
    const Color foam = look().text, label = look().panel;
    expectColor(at("FadedGroup", 0.02f, 0.55f), Mix(foam, look().panel, a), "the faded panel over the card");
    expectColor(at("Beneath", 0.02f, 0.5f), Mix(foam, look().warmButton, a), "the faded panel over the bar");
    EXPECT_GT(inkOf(run.ScreenRect("FadedText"), Mix(label, Mix(foam, look().panel, a), a)), 30)
        << "the faded label";
}

// --- real input ---

namespace {

using testsupport::ScopedEnv;
using testsupport::Spawn;
using testsupport::VirtualDisplay;

}  // namespace

TEST(UiTestScene, RealClicksAndTypingReachTheControlsInTheWindow) {
    // Drawing in a window needs GL; like the renderer's tests this runs where a display is
    // given, on a private X server so that nothing else takes the pointer or the keyboard.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    constexpr int w = 960, h = 540;
    VirtualDisplay display(w, h);
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    const ScopedEnv onDisplay("DISPLAY", display.name());
    const ScopedEnv x11("SDL_VIDEODRIVER", "x11");
    const ScopedEnv noSessionBus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    {
        std::optional<SceneRun> started;
        try {
            started.emplace(PlatformOptions::Display::Window, w, h);
        } catch (const std::exception& e) {
            GTEST_SKIP() << e.what();
        }
        SceneRun& run = *started;
        ASSERT_EQ(Screen::width(), w);
        ASSERT_EQ(Screen::height(), h);
        // Runs xdotool and steps frames until it is done and `done` holds (10 s at most).
        auto drive = [&](std::vector<std::string> args, const std::function<bool()>& done, const char* what) {
            args.insert(args.begin(), "xdotool");
            posix_spawn_file_actions_t quiet;  // `search` prints the window it found
            posix_spawn_file_actions_init(&quiet);
            posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
            const pid_t tool = Spawn(args, &quiet);
            posix_spawn_file_actions_destroy(&quiet);
            ASSERT_GT(tool, 0) << "xdotool is missing (scripts/setup installs it)";
            bool exited = false;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!exited || !done()) {
                if (std::chrono::steady_clock::now() > deadline) {
                    if (!exited) kill(tool, SIGTERM), waitpid(tool, nullptr, 0);
                    FAIL() << what << ": not seen in time";
                }
                if (!exited) {
                    int status = 0;
                    if (waitpid(tool, &status, WNOHANG) == tool) {
                        exited = true;
                        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed: " << what;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                run.engine.Step();
            }
        };
        // X's pixel coordinates of a point of an object's rectangle: y grows downwards.
        auto point = [&](const std::string& object, float fx = 0.5f, float fy = 0.5f) {
            const Rect r = run.ScreenRect(object);
            const int x = static_cast<int>(r.x + r.width * fx), y = static_cast<int>(r.y + r.height * fy);
            return std::vector<std::string>{"mousemove", std::to_string(x), std::to_string(h - 1 - y)};
        };
        auto then = [](std::vector<std::string> a, const std::vector<std::string>& b) {
            a.insert(a.end(), b.begin(), b.end());
            return a;
        };

        // Input sent before the window is on the screen would be lost: wait until it shows and
        // has the pointer.
        drive({"search", "--sync", "--onlyvisible", "--name", "Plankton"}, [] { return true; }, "the window showing");
        drive({"mousemove", std::to_string(w / 2), std::to_string(h / 2)},
              [&] { return SDL_GetMouseFocus() == run.modules.window->handle(); }, "the window taking the pointer");

        Dropdown& open = run.Get<Dropdown>("OpenDropdown");
        drive(then(point("Dropdown List/Item 2"), {"click", "1"}),
              [&] { return open.value() == 2 && !open.isExpanded(); }, "choosing an item of the open list");
        EXPECT_EQ(run.TextOf("OpenDropdown/Label"), "Lagoon");

        drive(then(point("PressButton"), {"click", "1", "click", "1"}), [&] { return run.TextOf("ClickCount") == "Clicks: 2"; },
              "two clicks on the button");

        Slider& depth = run.Get<Slider>("DepthSlider");
        drive(then(then(point("DepthSlider/Handle Slide Area/Handle"), {"mousedown", "1"}),
                   then(point("DepthSlider", 0.25f), then(point("DepthSlider", 0.0f), {"mouseup", "1"}))),
              [&] { return depth.value() == 0; }, "dragging the slider to its start");
        EXPECT_EQ(run.TextOf("DepthLabel"), "Depth: 0 m");

        // SDL's text input (and the system's input method) is on only while a field edits.
        InputField& name = run.Get<InputField>("NameField");
        EXPECT_FALSE(SDL_IsTextInputActive());
        drive(then(point("NameField", 0.98f), {"click", "1"}), [&] { return name.isFocused(); }, "pressing the name field");
        EXPECT_TRUE(SDL_IsTextInputActive());
        drive({"key", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "type", "cucumber"},
              [&] { return name.text() == "Sea cucumber"; }, "deleting and typing");
        EXPECT_EQ(run.TextOf("NameEcho"), "Hello, Sea cucumber");
        drive({"key", "Return"}, [&] { return !name.isFocused(); }, "Return ends the edit");
        EXPECT_EQ(name.text(), "Sea cucumber");
        EXPECT_FALSE(SDL_IsTextInputActive());
    }
    Screen::ResetToHeadless();
}
