#pragma once
// The cell stage scene as the game runs it headless: the game's headless run with the stage,
// menu and placeholder editor scenes, and a creature opened directly. Steps frames with
// scripted input and finds the stage's parts.

#include <string>

#include "game/app/scene_name.h"
#include "tests/game/headless_game_fixture.h"

class SaveSlot;
class WindowsController;
namespace Stage::Cell {
class Controller;
class Level;
class Player;
}  // namespace Stage::Cell
namespace UiTemplates {
enum class IconKind;
}

namespace frametest {

class StageFrameTest : public gametest::HeadlessGameTest {
protected:
    StageFrameTest();

    // Opens the creature (the direct start's default one when none is given) and starts the
    // stage; the stage runs once the initializer has.
    void StartStage();
    void StartStage(SaveSlot slot);
    // Loads the scene as the game does and steps until its objects have started.
    void LoadScene(SceneName scene);

    Stage::Cell::Controller& Stage() const;
    Stage::Cell::Player& Player() const;
    Stage::Cell::Level& Level() const;
    WindowsController& Windows() const;
    std::string TopWindow() const;

    // Clicks the shown control labelled `label`, or the one carrying the icon.
    using HeadlessGameTest::Press;
    void Press(UiTemplates::IconKind kind);
};

}  // namespace frametest
