/*
 * Opens the menu's other windows on the window stack and switches the objects that stand beside
 * this one. The openers return null when there is no windows controller or, for Open, no template.
 */
#include "game/menu/main_window.h"

#include "engine/core/engine.h"
#include "game/menu/showcase.h"
#include "game/online/online_windows.h"
#include "game/ui/windows_controller.h"

namespace MainMenu {

Window* MainWindow::OpenLocalCreaturesBrowser() { return Open(localCreaturesBrowser); }

Window* MainWindow::OpenOnlineCreaturesSearcher() {
    WindowsController* windows = GetWindowsController();
    if (!windows) return nullptr;
    OnlineUi::OpenBrowser(*windows);
    // OpenBrowser is not asked for its window; the last one on the stack is taken as the one it
    // opened.
    return windows->LastWindow();
}

Window* MainWindow::OpenOptionsWindow() { return Open(optionsWindow); }

void MainWindow::QuitGame() { engine::Engine::current().Quit(); }

void MainWindow::ShowCompanions(bool value) {
    if (showcase) showcase->Show(value);
    for (engine::Ref<engine::SceneObject>& companion : companions)
        if (companion) companion->SetActive(value);
}

Window* MainWindow::Open(const engine::Ref<engine::SceneObject>& windowTemplate) {
    WindowsController* windows = GetWindowsController();
    if (!windows || !windowTemplate) return nullptr;
    return windows->Create(*windowTemplate);
}

}  // namespace MainMenu
