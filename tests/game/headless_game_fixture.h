#pragma once
// The game as `plankton --headless` runs it, for the tests that drive its scenes: the platform
// modules without a window, the game's look on the default controls, a fresh data folder over
// the shipped assets, and a fresh run (no creature chosen, the menu as the first scene). Each
// fixture registers the scenes it needs. Frames step with scripted input, and clicks go through
// the real UI, on screen and world canvases alike.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_script.h"
#include "engine/platform/platform_modules.h"
#include "tests/game/temp_folders.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace gametest {

class HeadlessGameTest : public ::testing::Test {
protected:
    // `seed` fixes the run's random numbers; `ads` puts the house ads in their test mode.
    explicit HeadlessGameTest(std::uint32_t seed, std::optional<engine::HouseAds::Outcome> ads = std::nullopt);
    ~HeadlessGameTest() override;

    // --- frames ---
    void Steps(int count) { engine.StepFrames(count); }
    // Plays the script, one frame per step.
    void Run(engine::InputScript script);

    // --- the shown controls ---
    // Where a control is on the screen: a world canvas's through the main camera.
    static engine::Vector2 ScreenCentre(const engine::RectTransform& rect);
    // The shown text with that content (the nth of them), or none.
    engine::Text* Shown(const std::string& label, int nth = 0) const;
    // The shown object of that name (the nth), for icon buttons and windows.
    engine::SceneObject* Named(const std::string& name, int nth = 0) const;
    // Clicks the control labelled `label`, or the one named `name`; a failure when none shows.
    void Press(const std::string& label, int nth = 0);
    void PressNamed(const std::string& name, int nth = 0);
    // A left click over three frames: down, up, and one for what it opened to start.
    void Click(engine::Vector2 at);
    void Key(engine::KeyCode key);

    TempFolders folders;
    mutable engine::Engine engine;
    engine::PlatformModules modules;
};

}  // namespace gametest
