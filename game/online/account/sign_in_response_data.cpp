/*
 * Splits the answer to a sign-in into nick, account id and session token. A missing tab or id
 * throws TextFormatError, while a missing or malformed token only leaves the session empty.
 * SessionAfterId also serves the sign-up answer, where the id comes first.
 */
#include "game/online/account/sign_in_response_data.h"

#include <limits>

#include "game/data/errors.h"

namespace Common::Account {

SignInResponseData::SignInResponseData(const Server::Web::Response& response) {
    const std::string& text = response.Text();
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos) throw TextFormatError("expected a tab after the nick in the sign-in answer");
    nick = text.substr(0, tab);
    std::size_t at = tab + 1;
    long long id = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        id = id * 10 + (text[at] - '0');
        // Tested after each digit, so id never grows far enough to overflow the long long:
        // 2147483648 is refused at its tenth digit.
        if (id > std::numeric_limits<std::int32_t>::max()) throw TextFormatError("the account id in the sign-in answer is out of range");
    }
    if (at == tab + 1) throw TextFormatError("expected the account id after the nick in the sign-in answer");
    localAccount = LocalAccount(static_cast<std::int32_t>(id));
    session = SessionAfterId(text, tab + 1);
}

std::string SignInResponseData::SessionAfterId(const std::string& text, std::size_t idStart) {
    std::size_t at = idStart;
    if (at < text.size() && text[at] == '-') ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at >= text.size() || text[at] != '\t') return {};
    // The token is the whole rest of the text, so a second tab or a trailing line end makes the
    // result empty.
    std::string token = text.substr(at + 1);
    // A token is one printable word; anything else is not one the server made.
    for (char c : token)
        if (c <= ' ' || c > '~') return {};
    return token;
}

}  // namespace Common::Account
