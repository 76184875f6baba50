#pragma once
// ControlPanel: the header that ends every request of the game: which game and version asks,
// from which platform, for which server action.

#include <string>
#include <string_view>

#include "game/online/web_server.h"

namespace Common::Server::Web {

struct ControlPanel {
    static constexpr std::string_view game = "game";
    static constexpr std::string_view minVersion = "min_version";
    static constexpr std::string_view platform = "MOB";

    // "min_version" = 1, "game" = "ZR3", "platform" = "MOB", "serverAction" = the action.
    static WebServer::Arguments GetHeader(std::string serverAction);
    // The header as one argument, to put at the end of an argument list.
    static WebServer::ArgumentPtr Header(std::string serverAction);
};

}  // namespace Common::Server::Web
