/*
 * Runs the main menu from scene start to teardown. Start makes the application object if needed
 * and fills the stage stock, either through the loading screen, which calls Begin when it is done,
 * or directly. Begin then creates the window stack, the account menu, the main window and the
 * music. Until Begin has run and again after OnDestroy there is no stack, and the methods that use
 * it check for that and do nothing.
 */
#include "game/menu/controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_build.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"
#include "game/app/app_controller.h"
#include "game/app/scene.h"
#include "game/audio/audio_controller.h"
#include "game/online/account/account_menu.h"
#include "game/online/account/account_windows.h"
#include "game/menu/loading_screen.h"
#include "game/menu/local_creature_holder.h"
#include "game/menu/main_window.h"
#include "game/menu/options_window.h"
#include "game/scenes/app_services.h"
#include "game/ui/blocker_controller.h"
#include "game/ui/window.h"

namespace MainMenu {

Controller::Controller() = default;

// A copy takes the scene's settings; it makes its own window stack when it starts.
Controller::Controller(const Controller& other)
    : engine::Behaviour(other),
      appController(other.appController),
      canvas(other.canvas),
      worldCanvas(other.worldCanvas),
      accountMenu(other.accountMenu),
      stageStock(other.stageStock),
      loadingWindow(other.loadingWindow),
      mainWindow(other.mainWindow),
      returnObject(other.returnObject),
      loadingScreen(other.loadingScreen),
      fillStock(other.fillStock),
      soundtrack(other.soundtrack),
      loadSoundtrack(other.loadSoundtrack) {}

Controller::~Controller() = default;

// False means that nothing was made, either because an application object exists or because no
// template is set.
bool Controller::EnsureAppController() {
    if (!appController || engine::World::current().FindObjectOfType<AppController>()) return false;
    engine::SceneBuild build;
    engine::SceneObject& app = engine::Instantiate(*appController);
    app.name = "AppController";
    // The template is inactive, so the copy gets its services before it is switched on.
    Scenes::AppServices::Build(app);
    app.SetActive(true);
    return true;
}

void Controller::Start() {
    // The application object is made on the first start of the run only. The check for an
    // existing one keeps it at one even where the scene memory would say "first" again.
    const bool first = Scene::IsFirstScene() && EnsureAppController();
    // Kept for Begin, which may run later from the loading screen's callback, when the local value
    // is gone.
    first_ = first;
    if (first && loadingScreen) {
        // The callback holds a Ref instead of a bare pointer, so it does nothing if the controller
        // is gone by the time loading ends.
        loadingScreen->Run(fillStock, [self = engine::Ref<Controller>(this)] {
            if (self) self->Begin();
        });
        return;
    }
    // Without a loading screen the stock is filled here, still ahead of Begin, because the lists'
    // previews are built from it.
    if (fillStock) fillStock();
    Begin();
}

void Controller::Begin() {
    windowsController = std::make_unique<WindowsController>(this, *canvas, BlockerController::main, true);
    // Set before the main window is created, so that opening it can already update the back
    // button.
    windowsController->SetEvents({.onOpen = [this](Window&) { UpdateReturnObject(); },
                                  .onClose = [this](Window&) { UpdateReturnObject(); }});
    BeginAccount();
    auto* main = mainWindow ? windowsController->Create(*mainWindow) : nullptr;
    // With no main window, or one of another type, the cast gives null and the list stays closed.
    if (Scene::previous == SceneName::CreatureEditor)
        if (auto* window = dynamic_cast<MainWindow*>(main)) window->OpenLocalCreaturesBrowser();
    if (AudioController::main) {
        // The loaded music is kept in the field, so the loader is not asked again while it is set.
        if (!soundtrack && loadSoundtrack) soundtrack = loadSoundtrack();
        if (soundtrack) AudioController::main->PlaySong(soundtrack, true);
        OptionsWindow::UpdatedMusic();
        OptionsWindow::UpdateSound();
    }
    // Sets the back button even if no window was created and no event came.
    UpdateReturnObject();
    if (first_)
        engine::Log::Info("the main menu is interactive " + std::to_string(engine::Time::realtimeSinceStartup) + " s after the start");
    first_ = false;
}

void Controller::BeginAccount() {
    // The check of account keeps a second call from putting another menu and click listener on the
    // button.
    if (!accountMenu || account || !canvas) return;
    engine::Transform* screen = canvas->parent() ? canvas->parent() : canvas.get();
    Common::Account::AccountMenu& menu = AccountUi::Create(accountMenu->transform(), *screen, BlockerController::main,
                                                           accountMenu->GetComponentInChildren<engine::Text>(true));
    // The local list's window is kept while closed: its cards follow the account too.
    menu.onUpdate = [] {
        for (LocalCreatureHolder* item : engine::World::current().FindObjectsOfType<LocalCreatureHolder>(true)) item->UpdateUploadButton();
    };
    // Brings holders that already exist in line at once, without waiting for an account change.
    menu.onUpdate();
    account = &menu;
    if (auto* button = accountMenu->GetComponent<engine::Button>()) {
        button->SetInteractable(true);
        button->onClick.AddListener([a = engine::Ref<Common::Account::AccountMenu>(&menu)] {
            if (a) a->OnClick();
        });
    }
}

void Controller::Update() {
    if (windowsController && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Return();
}

void Controller::OnDestroy() {
    // Dispose comes before the reset, so a close event raised during it still finds the stack in
    // UpdateReturnObject.
    if (windowsController) windowsController->Dispose();
    windowsController.reset();
}

void Controller::Return() {
    if (!windowsController) return;
    windowsController->Return();
    UpdateReturnObject();
}

Window* Controller::GetLoadingWindow() {
    if (!windowsController || !loadingWindow) return nullptr;
    return windowsController->Create(*loadingWindow);
}

void Controller::MoveToWorldCanvas(Window& window) {
    if (worldCanvas) window.transform().SetParent(worldCanvas.get(), false);
}

Controller* Controller::Of(Window& window) {
    WindowsController* windows = window.GetWindowsController();
    // The pointer form of any_cast gives null instead of throwing when the stack belongs to
    // another type of controller.
    Controller* const* controller = windows ? std::any_cast<Controller*>(&windows->controller) : nullptr;
    return controller ? *controller : nullptr;
}

void Controller::UpdateReturnObject() {
    if (returnObject) returnObject->SetActive(windowsController && windowsController->IsReturnable());
}

}  // namespace MainMenu
