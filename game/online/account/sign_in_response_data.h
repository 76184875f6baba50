#pragma once
// SignInResponseData: a sign-in answer: the nick up to the first tab, then the account id's
// digits. The server may append a tab and a session token after the id; that token is kept in
// memory only (PlumeAccount) and sent with uploads.

#include <string>

#include "game/online/account/local_account.h"
#include "game/online/response.h"

namespace Common::Account {

class SignInResponseData {
public:
    // TextFormatError when the answer has no tab or no digits after it.
    explicit SignInResponseData(const Server::Web::Response& response);
    // The token after the digits of an id answer ("42\ttoken"), or empty.
    static std::string SessionAfterId(const std::string& text, std::size_t idStart);

    std::string nick;
    LocalAccount localAccount;
    std::string session;
};

}  // namespace Common::Account
