/*
 * Sends a password reset once the shared fields pass their checks, and leaves closing the window
 * to the request's completion callback.
 */
#include "game/online/account/reset_password_window.h"

#include "game/online/account/server_helper.h"
#include "game/online/account/sign_up_data.h"
#include "game/ui/windows_controller.h"

namespace Common::Account {

bool ResetPasswordWindow::ResetPassword() {
    WindowsController* wc = GetWindowsController();
    if (!wc || !resetPasswordFields) return false;
    const SignUpData data(*resetPasswordFields);
    // Without a nick field the nick checks are left out.
    if (!data.IsValid(nullptr)) return false;
    auto request = std::make_shared<Server::Web::Request>(accountHelper.GetOpenLoadingWindow(*wc));
    // The callback holds a Ref and tests it, because the window may be gone when the answer
    // arrives.
    request->onComplete = [self = engine::Ref<ResetPasswordWindow>(this)](const Server::Web::Response&) {
        if (self) self->Window::Quit();
    };
    ServerHelper::ResetPassword(std::move(request), data);
    return true;
}

}  // namespace Common::Account
