#pragma once
// A keep-alive HTTP client for the tests, posting forms the way the game does: "hash" first,
// the action's fields, then the header (min_version, game, platform, serverAction) and any
// fields that follow it.

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Answer {
    unsigned status = 0;
    std::string body;
    // The text between the markers, or none when they are missing.
    std::optional<std::string> content;
    // Content that begins with a line feed: the message after it.
    bool IsMessage() const { return content && !content->empty() && (*content)[0] == '\n'; }
    std::string Message() const { return IsMessage() ? content->substr(1) : std::string(); }
};

class ServerClient {
public:
    explicit ServerClient(unsigned short port) : port_(port) {}

    // Posts a raw body to a target.
    Answer PostRaw(const std::string& target, const std::string& body, const std::string& method = "POST");
    // Posts the game's form of an action on a page ("ZR3" or "PlumeAccount").
    Answer Action(const std::string& page, const std::string& action, const Fields& fields, const Fields& after = {},
                  const std::string& hash = "");

    // --- the game's calls ---
    Answer SignUp(const std::string& email, const std::string& nick, const std::string& password,
                  const std::string& birthDate = "1990-04-01");
    Answer SignIn(const std::string& email, const std::string& password);
    Answer Reset(const std::string& email, const std::string& password, const std::string& birthDate);
    Answer Upload(const std::string& id, int author, const std::string& data, const std::string& session);
    Answer Download(int offset, const std::string& orderBy = "DESC", const std::string& sortBy = "created");

private:
    unsigned short port_;
    boost::asio::io_context context_;
    std::optional<boost::beast::tcp_stream> stream_;
    boost::beast::flat_buffer buffer_;
};

// An account made through the server: its id and session token.
struct TestAccount {
    std::string email, nick, password;
    int id = 0;
    std::string session;
};
// Signs up (the test fails when the server refuses).
TestAccount MakeAccount(ServerClient& client, const std::string& email, const std::string& nick, const std::string& password = "secret pw");

// A creature text the game's reader reads (a built-in enemy), and a fresh 32-hex-digit id.
std::string CreatureText();
std::string NewCreatureId();

}  // namespace test
