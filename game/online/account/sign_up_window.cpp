/*
 * Checks the sign-up form, sends it, and signs the new account in from the request's callback. A
 * return of true means only that the request was sent; the account state changes once a readable
 * answer has come.
 */
#include "game/online/account/sign_up_window.h"

#include "game/data/errors.h"
#include "game/online/account/plume_account.h"
#include "game/online/account/server_helper.h"
#include "game/online/account/sign_in_response_data.h"
#include "game/online/account/sign_up_data.h"
#include "game/ui/toast.h"
#include "game/ui/windows_controller.h"

namespace Common::Account {

bool SignUpWindow::SignUp() {
    WindowsController* wc = GetWindowsController();
    if (!wc || !resetPasswordFields || !nick) return false;
    // Building the data also writes the cleaned nick back into the form.
    const SignUpData data(*this);
    if (!data.IsValid(nick.get())) return false;
    auto request = std::make_shared<Server::Web::Request>(accountHelper.GetOpenLoadingWindow(*wc));
    // data ends with this call, so the callback copies the texts. The nick holds a value here
    // because IsValid has passed.
    request->onComplete = [self = engine::Ref<SignUpWindow>(this), email = data.email, nick = *data.nick,
                           password = data.password](const Server::Web::Response& response) {
        try {
            const int id = response.Int();
            // The id starts at position 0, so "42\tabc" gives the token "abc", and an answer
            // without a tab gives an empty session.
            PlumeAccount::SignIn(email, nick, password, LocalAccount(id), SignInResponseData::SessionAfterId(response.Text(), 0));
        } catch (const TextFormatError&) {
            Toast::Show("The server's answer could not be read");
            return;
        }
        if (self) self->accountHelper.CloseSignedInForm(*self);
    };
    ServerHelper::SignUp(std::move(request), data);
    return true;
}

}  // namespace Common::Account
