/*
 * Builds the form arguments for signing in, signing up and resetting a password, and sends them to
 * one server page. The actions differ in their fields and in the ControlPanel header that names
 * the action. Answers are not read here: they go to the request that the caller has prepared, so
 * its onComplete must be set beforehand.
 */
#include "game/online/account/server_helper.h"

#include <cassert>

#include "game/online/account/local_account.h"
#include "game/online/account/sign_up_data.h"
#include "game/online/control_panel.h"
#include "game/online/web_server.h"

namespace Common::Account {

using Server::Web::ControlPanel;
using Server::Web::WebServer;
// Typed texts go as they are: an empty one stays empty.
using A = WebServer::TextArgument;

namespace {
// Needs WebServer::main to be set. Takes over both the request and the arguments, so a caller must
// not use them after the call.
void Send(std::shared_ptr<Server::Web::Request> request, WebServer::Arguments arguments) {
    assert(WebServer::main && "the web server exists before the first request");
    WebServer::main->CreateConnection(ServerHelper::page, std::move(request), std::move(arguments));
}
}  // namespace

void ServerHelper::SignIn(std::shared_ptr<Server::Web::Request> request, const std::string& email, const std::string& password) {
    WebServer::Arguments arguments = {A::Of(User::email, email), A::Of(User::passwd, password), ControlPanel::Header("signIn")};
    for (auto& a : LocalAccount::SelectAccountArguments()) arguments.push_back(a);
    Send(std::move(request), std::move(arguments));
}

void ServerHelper::SignUp(std::shared_ptr<Server::Web::Request> request, const SignUpData& data) {
    // value_or turns a missing nick or birth date into an empty text; when IsValid has passed with
    // a nick field, both hold a value.
    WebServer::Arguments arguments = {A::Of(User::email, data.email), A::Of(User::nick, data.nick.value_or("")),
                                      A::Of(User::passwd, data.password), A::Of(User::birthDate, data.birthDate.value_or("")),
                                      ControlPanel::Header("signUp")};
    for (auto& a : LocalAccount::InsertAccountArguments()) arguments.push_back(a);
    Send(std::move(request), std::move(arguments));
}

// The password sent is the new one. The confirmation stays behind, since SignUpData compares the
// two locally, and no LocalAccount arguments are added here, unlike in the other two actions.
void ServerHelper::ResetPassword(std::shared_ptr<Server::Web::Request> request, const SignUpData& data) {
    Send(std::move(request), {A::Of(User::email, data.email), A::Of(User::passwd, data.password),
                              A::Of(User::birthDate, data.birthDate.value_or("")), ControlPanel::Header("resetPassword")});
}

}  // namespace Common::Account
