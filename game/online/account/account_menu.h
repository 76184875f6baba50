#pragma once
// AccountMenu: the account's place in the main menu. Its label shows the signed-in nick, or
// "Sign In"; a click opens the signed-in account's window inside the button, or the sign-in
// form over the whole canvas, on a window stack of its own. When the menu starts, SignIn
// signs in automatically with the remembered e-mail and password.

#include <functional>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Text;
class Transform;
}
class BlockerController;
class WindowsController;

namespace Common::Account {

class AccountMenu : public engine::Behaviour {
    ENGINE_COMPONENT(AccountMenu)
public:
    AccountMenu();
    AccountMenu(const AccountMenu& other);
    ~AccountMenu() override;

    // The automatic sign-in (the menu may be none). A remembered sign-in that the server
    // refuses is forgotten; a network failure keeps it for the next run.
    static void SignIn(AccountMenu* accountMenu);
    void UpdateMenu();
    // UpdateMenu of the stack's owner, when that is an AccountMenu.
    static void TryUpdateMenu(WindowsController* windowsController);
    void OnClick();

    WindowsController* Windows() const { return windowsController.get(); }

public:
    engine::Ref<engine::SceneObject> signInWindow, menuItems;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Transform> canvas;
    BlockerController* blockerController = nullptr;
    std::unique_ptr<WindowsController> windowsController;
    bool active = false;
    // Runs after every update (the menu redraws what depends on the account).
    std::function<void()> onUpdate;
};

}  // namespace Common::Account
