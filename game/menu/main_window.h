#pragma once
// MainMenu::MainWindow: the menu's first window. It opens the local creatures list, the search
// for shared creatures and the options, each from its template on the menu's window stack, and
// quits the game.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/ui/window.h"

namespace MainMenu {

class Showcase;

class MainWindow : public Window {
    ENGINE_COMPONENT(MainWindow)
public:
    Window* OpenLocalCreaturesBrowser();
    // The search of the shared creatures (its templates are made on first use).
    Window* OpenOnlineCreaturesSearcher();
    Window* OpenOptionsWindow();
    void QuitGame();

    // The showcase and the companions show while this window is on top.
    void OnOpen() override { ShowCompanions(true); }
    void OnResume() override { ShowCompanions(true); }
    void OnSuspend() override { ShowCompanions(false); }
    void OnClose() override { ShowCompanions(false); }

    // --- set in the scene ---
    engine::Ref<engine::SceneObject> localCreaturesBrowser, optionsWindow;
    engine::Ref<Showcase> showcase;
    // Objects outside the window that belong with it (the account button's place).
    std::vector<engine::Ref<engine::SceneObject>> companions;

private:
    void ShowCompanions(bool value);
    Window* Open(const engine::Ref<engine::SceneObject>& windowTemplate);
};

}  // namespace MainMenu
