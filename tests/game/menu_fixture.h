#pragma once
// The main menu as the game runs it headless: the game's headless run (house ads in their test
// mode) with the menu, editor and stage scenes. The generated sounds are made once per test
// process into a shared cache that every test's data folder links to, so a first start finds
// them made.

#include <filesystem>
#include <string>

#include "tests/game/headless_game_fixture.h"

namespace MainMenu {
class Controller;
class LocalCreaturesHolder;
}  // namespace MainMenu

namespace menutest {

// The sounds of the game, made once for the whole test process.
const std::filesystem::path& SharedSounds();

class MenuTest : public gametest::HeadlessGameTest {
protected:
    MenuTest();

    // Loads the menu as the game's first scene and waits until it is interactive.
    void StartMenu();
    // A restart of the app over the same data folder: the run's objects and the open store go,
    // and the menu starts as the first scene of a new run.
    void RestartApp();
    void WaitForMenu();
    bool MenuReady() const;
    MainMenu::Controller& Menu() const;
    std::string TopWindow() const;
    MainMenu::LocalCreaturesHolder* List() const;
    template <class T> int Count() const { return static_cast<int>(engine.world().FindObjectsOfType<T>().size()); }

    // Steps until the scene is loaded and its objects have started.
    void StepsUntilScene(int index, int limit = 300);
};

}  // namespace menutest
