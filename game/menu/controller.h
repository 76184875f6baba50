#pragma once
// MainMenu::Controller: the main menu scene's controller. When the scene starts it makes the
// persistent application object on the first start of the run (once: a later menu start finds
// it and makes none), opens the menu's window stack with the main window, reopens the local
// creatures list when the player comes back from the editor, and starts the menu's music with
// the stored switches and volumes. The back key (Escape) goes back one window; the back button
// shows exactly while there is a window to go back to.

#include <functional>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/audio/soundtrack.h"
#include "game/ui/windows_controller.h"

class Window;

namespace Stage::Cell {
class StageStock;
}
namespace Common::Account {
class AccountMenu;
}

namespace MainMenu {

class LoadingScreen;

class Controller : public engine::Behaviour {
    ENGINE_COMPONENT(Controller)
public:
    Controller();
    Controller(const Controller& other);
    ~Controller() override;

    // --- the window stack ---
    // Back one window; the back button follows.
    void Return();
    // Makes a loading window on the stack and returns it (the status window of a server
    // request, the online part's LoadingWindow); none when the scene has no loading window.
    Window* GetLoadingWindow();
    // Moves the window under the world canvas, keeping its local placement, so that 3D models
    // inside it are drawn with it.
    void MoveToWorldCanvas(Window& window);
    // The menu's controller that owns the window's stack; none on another scene's stack.
    static Controller* Of(Window& window);
    void UpdateReturnObject();

    // Makes the persistent application object from `appController` and its services (audio,
    // ads) unless one exists already; true when it made one.
    bool EnsureAppController();

    // --- set in the scene ---
    engine::Ref<engine::SceneObject> appController;  // inactive template of the application object
    engine::Ref<engine::Transform> canvas;
    engine::Ref<engine::Transform> worldCanvas;
    // The account button: the account menu is put on it when the menu starts.
    engine::Ref<engine::SceneObject> accountMenu;
    // The stage stock that the lists' previews are built from.
    engine::Ref<Stage::Cell::StageStock> stageStock;
    engine::Ref<engine::SceneObject> loadingWindow;
    engine::Ref<engine::SceneObject> mainWindow;
    engine::Ref<engine::SceneObject> returnObject;
    // Shown on the first start of the run while the generated sounds and pictures are made.
    engine::Ref<LoadingScreen> loadingScreen;
    // Fills the menu's stage stock (the previews' models and masks); the loading screen runs it
    // on the first start, the controller itself on later ones.
    std::function<void()> fillStock;
    // The menu's music, loaded when the menu first plays it (the first start makes it).
    std::shared_ptr<const Soundtrack> soundtrack;
    std::function<std::shared_ptr<const Soundtrack>()> loadSoundtrack;

    // --- made when the scene starts ---
    std::unique_ptr<WindowsController> windowsController;
    engine::Ref<Common::Account::AccountMenu> account;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Steps 2 onwards of the start, once everything the menu shows exists.
    void Begin();
    // The account menu on the account button, signing in by itself; it switches the local
    // list's upload buttons as the account changes.
    void BeginAccount();

    bool first_ = false;  // this start made the application object
};

}  // namespace MainMenu
