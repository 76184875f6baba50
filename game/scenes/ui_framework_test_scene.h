#pragma once
// The UI-framework test scene: a home window with a way to each piece of the UI framework (a
// second full-screen window, a popup with a popup over it, a toast, a confirmation dialog and a
// paged grid of 23 items loaded in batches), in the game's UI look, for looking at the look
// and trying it with the mouse. Screens live on a full-screen stack (a screen hides the one it
// covers); popups and dialogs on a second stack over it, sharing the one blocker layer, so the
// screen stays visible, dimmed, behind them. Escape closes the top popup, or else goes back one
// screen. An exploration bar on the home window fills as each piece is tried, and a status
// line shows what the mouse pointer sees.

#include <array>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/input/i_mouse_controller.h"

namespace engine {
class SceneManager;
class SceneObject;
class Text;
}
class BlockerController;
class MouseController;
class WindowsController;

namespace Scenes::UiFrameworkTest {

inline constexpr int sceneIndex = 102;
inline constexpr const char* sceneName = "ui-framework-test";

// Registers the scene with the engine's scene manager.
void Register(engine::SceneManager& scenes);
// Builds the scene's objects in the current world.
void Build();

// The pieces the home window leads to.
enum class Piece { SecondWindow, Popup, Toast, Confirm, PagedGrid, count };

// Owns the scene's window stack, the blocker and the mouse, and runs the home window's
// buttons.
class Controller : public engine::Behaviour, public IMouseController {
    ENGINE_COMPONENT(Controller)
    Controller();
    // A copy is a new, empty controller: stacks and pointers belong to one scene.
    Controller(const Controller& other);
    ~Controller() override;

    // --- the home window's buttons ---
    void Open(Piece piece);
    void OpenOverPopup();
    void Back();
    void ResetExploration();

    // --- mouse ---
    void OnLeftButtonDown(Pointer& pointer) override;
    void OnLeftButton(Pointer& pointer) override;
    void OnLeftButtonUp(Pointer& pointer) override;
    void OnRightButtonDown(Pointer&) override {}
    void OnRightButton(Pointer&) override {}
    void OnRightButtonUp(Pointer&) override {}
    void OnMove(Pointer& pointer) override;

    void Explored(Piece piece);
    int ExploredCount() const;

protected:
    // Once the scene is built: makes the stacks, the blocker and the mouse, and opens the home
    // window.
    void Awake() override;
    void Update() override;

public:
    // --- set in the scene ---
    engine::Ref<engine::SceneObject> homeTemplate, secondTemplate, popupTemplate, overPopupTemplate, gridTemplate;
    engine::Ref<engine::SceneObject> container, blockerLayer;
    engine::Ref<engine::Text> status;

    // --- made by Awake ---
    std::unique_ptr<BlockerController> blockerController;
    std::unique_ptr<WindowsController> windowsController;  // the screens
    std::unique_ptr<WindowsController> popups;
    std::unique_ptr<MouseController> mouse;
    std::array<bool, static_cast<int>(Piece::count)> explored{};
    int presses = 0;

private:
    void ShowStatus(Pointer& pointer, const char* what);
    void RefreshHome();
    bool movedThisFrame_ = false;
};

}  // namespace Scenes::UiFrameworkTest
