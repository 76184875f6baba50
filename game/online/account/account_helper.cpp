/*
 * Lends the account windows their shared steps: a factory that opens the loading window for a
 * request, and the closing of a finished form, after which the menu that owns the window stack can
 * be redrawn.
 */
#include "game/online/account/account_helper.h"

#include "game/online/account/account_menu.h"
#include "game/online/loading_window.h"
#include "game/ui/window.h"
#include "game/ui/windows_controller.h"

namespace Common::Account {

Server::Web::Request::StatusFactory AccountHelper::GetOpenLoadingWindow(WindowsController& windowsController) const {
    if (!loadingWindow) return {};
    return Server::Web::LoadingWindow::Opener(windowsController, *loadingWindow);
}

void AccountHelper::ClosePlumeAccountWindow(Window& window) const {
    WindowsController* wc = window.GetWindowsController();
    // Copied first, because closing the windows may destroy this helper, and onClose with it,
    // before the callback runs.
    const std::function<void()> then = onClose;
    if (wc) {
        wc->CloseAllPrevious(window);
        wc->Dispose();
    }
    if (then) then();
}

void AccountHelper::CloseSignedInForm(Window& window) const {
    // The stack outlives the form; the form and this helper may not outlive the close.
    WindowsController* stack = window.GetWindowsController();
    ClosePlumeAccountWindow(window);
    AccountMenu::TryUpdateMenu(stack);
}

}  // namespace Common::Account
