#pragma once
// LocalAccount: the game's own part of a cross-game account: its numeric id, which is the
// "author" of the creatures it uploads. The game sends no account fields of its own with
// sign-in and sign-up.

#include <cstdint>

#include "game/online/web_server.h"

namespace Common::Account {

class LocalAccount {
public:
    LocalAccount() = default;
    explicit LocalAccount(std::int32_t id) : id(id) {}

    static Server::Web::WebServer::Arguments InsertAccountArguments() { return {}; }
    static Server::Web::WebServer::Arguments SelectAccountArguments() { return {}; }

    std::int32_t id = 0;
};

}  // namespace Common::Account
