#pragma once
// The account actions of the web server (page "PlumeAccount"): sign in, sign up, reset the
// password. Refusals come back as the server's message for the player.

#include <memory>
#include <string>

#include "game/online/request.h"

namespace Common::Account {

class SignUpData;

class ServerHelper {
public:
    static constexpr const char* page = "PlumeAccount";

    // The names of the server's account record; the first four are form fields.
    struct User {
        static constexpr const char* email = "Plume_Account::email";
        static constexpr const char* nick = "Plume_Account::nick";
        static constexpr const char* passwd = "Plume_Account::passwd";
        static constexpr const char* birthDate = "Plume_Account::birth_date";
        static constexpr const char* id = "Plume_Account::id";
        static constexpr const char* lastLogin = "Plume_Account::last_login";
        static constexpr const char* created = "Plume_Account::created";
        static constexpr const char* Name = "Plume_Account";
        static constexpr const char* Prefix = "Plume_Account::";
    };

    // Answer: the nick, a tab, the account id (then a tab and the session token).
    static void SignIn(std::shared_ptr<Server::Web::Request> request, const std::string& email, const std::string& password);
    // Answer: the new account's id (then a tab and the session token).
    static void SignUp(std::shared_ptr<Server::Web::Request> request, const SignUpData& data);
    static void ResetPassword(std::shared_ptr<Server::Web::Request> request, const SignUpData& data);
};

}  // namespace Common::Account
