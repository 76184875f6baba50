// The game server's five actions on any fields: each input is up to eight requests, one a line,
// the line's first byte picking the action and the rest its fields as a form body. The harness
// puts the game's own header first (the right "hash", "game" and "serverAction"), so every
// request reaches its action's own field readers. An account with a known session token exists
// from the start, so uploads can get past the session check. Every request must be answered
// exactly once, and no answer may hold the answer markers.
#include <boost/asio/io_context.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/answer.h"
#include "server/game_actions.h"
#include "server/password_hasher.h"
#include "server/session_tokens.h"
#include "server/sqlite_store.h"

namespace {

// A session token of the seeds: 43 URL-safe base64 characters.
constexpr std::string_view knownSession = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
constexpr std::string_view phrase = "FuzzPhrase12";
constexpr std::size_t maxRequests = 8;

struct Action {
    std::string_view page, name;
};
constexpr Action actions[] = {{"/Develop/ZR3.php", "uploadCreature"},
                              {"/Develop/ZR3.php", "downloadCreatures"},
                              {"/Develop/PlumeAccount.php", "signIn"},
                              {"/Develop/PlumeAccount.php", "signUp"},
                              {"/Develop/PlumeAccount.php", "resetPassword"}};

struct Server {
    Server() : hasher(1, {1, 8192}), store(":memory:") {
        settings.hashDigest = server::HashDigest(phrase);
        server::NewAccount account{"fuzz@example.org", "fuzz@example.org", "fuzz", "", "1990-04-01", 0};
        const std::optional<int> id = store.CreateAccount(account);
        if (!id) std::abort();
        store.AddSession(*id, server::SessionTokens::Digest(knownSession), 0);
    }

    static Server& Shared() {
        static Server server;
        return server;
    }

    server::ServerSettings settings;
    server::PasswordHasher hasher;
    server::SqliteStore store;
    Catalogue catalogue = Catalogue::Load();
};

void Check(const server::GameActions::Reply& reply) {
    if (reply.content.find(server::Answer::start) != std::string::npos ||
        reply.content.find(server::Answer::end) != std::string::npos)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Server& s = Server::Shared();
    // The rate limits and the download cache start afresh with every input.
    server::ActionsShared shared(s.settings, s.hasher, s.catalogue);
    boost::asio::io_context context;
    server::GameActions game(shared, s.store, context.get_executor());

    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::size_t request = 0; request < maxRequests && !input.empty(); ++request) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (line.empty()) continue;
        const Action& action = actions[static_cast<unsigned char>(line[0]) % std::size(actions)];
        std::string body = "hash=" + s.settings.hashDigest + "&game=ZR3&serverAction=" + std::string(action.name) + "&";
        body += line.substr(1);

        int answers = 0;
        game.Handle(action.page, body, "127.0.0.1", [&](server::GameActions::Reply reply) {
            ++answers;
            Check(reply);
        });
        context.run();
        context.restart();
        if (answers != 1) std::abort();
    }
    return 0;
}
