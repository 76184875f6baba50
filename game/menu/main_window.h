#pragma once
// MainMenu::MainWindow: the menu's first window. It opens the local creatures list, the search
// for shared creatures and the options, each from its template on the menu's window stack, and
// quits the game.

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/ui/window.h"

namespace MainMenu {

class MainWindow : public Window {
    ENGINE_COMPONENT(MainWindow)
public:
    Window* OpenLocalCreaturesBrowser();
    // None while the online part has not set its template.
    Window* OpenOnlineCreaturesSearcher();
    Window* OpenOptionsWindow();
    void QuitGame();

    // --- set in the scene ---
    engine::Ref<engine::SceneObject> localCreaturesBrowser, onlineCreaturesSearcher, optionsWindow;

private:
    Window* Open(const engine::Ref<engine::SceneObject>& windowTemplate);
};

}  // namespace MainMenu
