/*
 * Fills the sign-in form from the remembered sign-in, sends the typed e-mail and password, and on
 * a readable answer signs the player in and closes the form. The answer arrives through the
 * request's callback, so SignIn returns before the outcome is known.
 */
#include "game/online/account/sign_in_window.h"

#include "game/data/errors.h"
#include "game/online/account/plume_account.h"
#include "game/online/account/server_helper.h"
#include "game/online/account/sign_in_response_data.h"
#include "game/ui/toast.h"
#include "game/ui/windows_controller.h"

namespace Common::Account {

void SignInWindow::OnCreate() {
    std::string rememberedEmail, rememberedPassword;
    // When nothing can be restored, the fields keep the texts they have.
    if (PlumeAccount::Restore(rememberedEmail, rememberedPassword)) {
        if (email) email->SetText(rememberedEmail);
        if (password) password->SetText(rememberedPassword);
    }
}

void SignInWindow::SignIn() {
    WindowsController* wc = GetWindowsController();
    if (!wc || !email || !password) return;
    auto request = std::make_shared<Server::Web::Request>(accountHelper.GetOpenLoadingWindow(*wc));
    // The callback gets its own copies, so the account is remembered with the texts that were
    // sent, even if the player edits the fields meanwhile.
    const std::string typedEmail = email->Text(), typedPassword = password->Text();
    request->onComplete = [self = engine::Ref<SignInWindow>(this), typedEmail, typedPassword](const Server::Web::Response& response) {
        try {
            // The answer is parsed completely before PlumeAccount changes, so an unreadable one
            // leaves the account state as it was.
            SignInResponseData data(response);
            PlumeAccount::SignIn(typedEmail, data.nick, typedPassword, data.localAccount, data.session);
        } catch (const TextFormatError&) {
            Toast::Show("The server's answer could not be read");
            return;
        }
        // The account is signed in even if the window has gone; only closing the form depends on
        // it.
        if (self) self->accountHelper.CloseSignedInForm(*self);
    };
    ServerHelper::SignIn(std::move(request), typedEmail, typedPassword);
}

void SignInWindow::OpenSignUpWindow() {
    if (WindowsController* wc = GetWindowsController(); wc && singUpWindow) wc->Create(*singUpWindow);
}

void SignInWindow::OpenResetPasswordWindow() {
    if (WindowsController* wc = GetWindowsController(); wc && resetPasswordWindow) wc->Create(*resetPasswordWindow);
}

void SignInWindow::Quit() { accountHelper.ClosePlumeAccountWindow(*this); }

}  // namespace Common::Account
