/*
 * Keeps the account button in step with the static PlumeAccount state. SignIn restores the
 * remembered credentials and sends a request whose callbacks each end by updating the menu.
 * UpdateMenu sets the label, rebuilds the window stack and enables clicks, so OnClick does nothing
 * before the first update. The stack carries a reference to its menu, through which TryUpdateMenu
 * gets from a stack back to its owner.
 */
#include "game/online/account/account_menu.h"

#include <any>

#include "engine/ui/text.h"
#include "game/data/errors.h"
#include "game/online/account/plume_account.h"
#include "game/online/account/server_helper.h"
#include "game/online/account/sign_in_response_data.h"
#include "game/ui/toast.h"
#include "game/ui/windows_controller.h"

namespace Common::Account {

AccountMenu::AccountMenu() = default;
// Leaves out windowsController and active: a stack has one owner, so a copy ignores clicks until
// its own UpdateMenu has run.
AccountMenu::AccountMenu(const AccountMenu& other)
    : engine::Behaviour(other), signInWindow(other.signInWindow), menuItems(other.menuItems), text(other.text),
      canvas(other.canvas), blockerController(other.blockerController), onUpdate(other.onUpdate) {}
AccountMenu::~AccountMenu() = default;

void AccountMenu::SignIn(AccountMenu* accountMenu) {
    // The request may outlast the menu, so the callbacks test this Ref before using it.
    const engine::Ref<AccountMenu> menu(accountMenu);
    auto update = [menu] {
        if (menu) menu->UpdateMenu();
    };
    std::string email, password;
    if (!PlumeAccount::Restore(email, password)) {
        update();
        return;
    }
    // No loading window: the automatic sign-in shows nothing while it runs or when it fails.
    auto request = std::make_shared<Server::Web::Request>([update](const std::string& message) {
        Toast::Show(message);
        PlumeAccount::LogOut();
        update();
    });
    request->onComplete = [update, email, password](const Server::Web::Response& response) {
        try {
            SignInResponseData data(response);
            PlumeAccount::SignIn(email, data.nick, password, data.localAccount, data.session);
        } catch (const TextFormatError&) {
            // A broken answer is a failure of this run: the remembered sign-in stays.
        }
        update();
    };
    request->onFail = update;
    ServerHelper::SignIn(std::move(request), email, password);
}

void AccountMenu::UpdateMenu() {
    engine::Transform* container = PlumeAccount::isSignedIn ? &transform() : canvas.get();
    if (!container) container = &transform();
    if (text) text->text = PlumeAccount::isSignedIn ? PlumeAccount::nick : "Sign In";
    if (windowsController) windowsController->Dispose();
    // The container changes between button and canvas as the account signs in or out, hence a new
    // stack each time. Pointers to the old stack are invalid from here on.
    windowsController = std::make_unique<WindowsController>(std::any(engine::Ref<AccountMenu>(this)), *container, blockerController);
    active = true;
    if (onUpdate) onUpdate();
}

void AccountMenu::TryUpdateMenu(WindowsController* windowsController) {
    if (!windowsController) return;
    // The pointer form of any_cast gives null for another type, so stacks with other owners are
    // left alone.
    if (const auto* owner = std::any_cast<engine::Ref<AccountMenu>>(&windowsController->controller); owner && *owner)
        (*owner)->UpdateMenu();
}

void AccountMenu::OnClick() {
    if (!active || !windowsController) return;
    if (!windowsController->IsEmpty()) {
        windowsController->TryCloseLastOne();
        return;
    }
    const engine::Ref<engine::SceneObject>& window = PlumeAccount::isSignedIn ? menuItems : signInWindow;
    if (window) windowsController->Create(*window);
}

}  // namespace Common::Account
