// The HTTP side of a running server: what every request must carry, what is refused before any
// action runs, connections, time limits, TLS and the graceful stop.
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <cstdlib>
#include <thread>

#include "server/form.h"
#include "server/server_settings.h"
#include "tests/server/server_fixture.h"

namespace test {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

class ServerHttp : public ServerTest {};

TEST_P(ServerHttp, RefusalsBeforeAnyAction) {
    RunningServer& server = Start();
    ASSERT_TRUE(server.ok());
    ServerClient client(server.port());
    const std::string download = "&offset=0&orderBy=DESC&sortBy=created&min_version=1&game=ZR3&platform=MOB&serverAction=downloadCreatures";
    struct Case {
        std::string what, target, body, method;
        unsigned status;
        std::string message;
    };
    const Case cases[] = {
        {"no hash", "/Develop/ZR3.php", download.substr(1), "POST", 200, "This version of the game cannot use the server."},
        {"the build's phrase, overridden", "/Develop/ZR3.php", "hash=" + server::HashDigest(PLANKTON_HASH_PHRASE) + download, "POST", 200,
         "This version of the game cannot use the server."},
        {"upper-case hash", "/Develop/ZR3.php", "hash=" + server::HashDigest(testPhrase).substr(0, 31) + "A" + download, "POST", 200,
         "This version of the game cannot use the server."},
        {"command form", "/Develop/ZR3.php",
         "hash=" + TestHash() + "&commands=0&query0=" + server::FormEscape("SELECT * FROM accounts") + "&min_version=1&game=ZR3&platform=MOB",
         "POST", 200, "Commands are not accepted."},
        {"command form beside an action", "/Develop/ZR3.php", "hash=" + TestHash() + "&query1=x" + download, "POST", 200,
         "Commands are not accepted."},
        {"unknown action", "/Develop/ZR3.php", "hash=" + TestHash() + "&min_version=1&game=ZR3&platform=MOB&serverAction=dropAll", "POST", 200,
         "Unknown action."},
        {"action of the other page", "/Develop/PlumeAccount.php", "hash=" + TestHash() + download, "POST", 200, "Unknown action."},
        {"no action", "/Develop/ZR3.php", "hash=" + TestHash() + "&min_version=1&game=ZR3&platform=MOB", "POST", 200, "Unknown action."},
        {"another game", "/Develop/ZR3.php", "hash=" + TestHash() + "&game=ZR4&serverAction=downloadCreatures", "POST", 200, "Unknown game."},
        {"unknown page", "/Develop/Admin.php", "hash=" + TestHash() + download, "POST", 404, "Unknown page."},
        {"page outside Develop", "/ZR3.php", "hash=" + TestHash() + download, "POST", 404, "Unknown page."},
        {"broken escape", "/Develop/ZR3.php", "hash=%zz" + download, "POST", 400, "The request could not be read."},
        {"not a post", "/Develop/ZR3.php", "", "GET", 405, "Requests are posted forms."},
        {"too large", "/Develop/ZR3.php", "hash=" + std::string(200 * 1024, 'a'), "POST", 413, "The request is too large."},
    };
    for (const Case& c : cases) {
        const Answer answer = client.PostRaw(c.target, c.body, c.method);
        EXPECT_EQ(answer.status, c.status) << c.what;
        EXPECT_EQ(answer.Message(), c.message) << c.what << ": " << answer.body;
    }
    // The same connection and server still answer.
    EXPECT_EQ(client.Download(0).content, "1");
}

TEST_P(ServerHttp, WithoutThePhraseVariableTheBuildsPhraseServes) {
    RunningServer server(*db, {}, nullptr);
    ASSERT_TRUE(server.ok());
    ServerClient client(server.port());
    const Fields download = {{"offset", "0"}, {"orderBy", "DESC"}, {"sortBy", "created"}};
    EXPECT_EQ(client.Action("ZR3", "downloadCreatures", download, {}, server::HashDigest(PLANKTON_HASH_PHRASE)).content, "1");
    EXPECT_TRUE(client.Action("ZR3", "downloadCreatures", download, {}, TestHash()).IsMessage());
}

TEST_P(ServerHttp, SlowHeadersAreCutOffAndOthersStillServed) {
    RunningServer& server = Start({"--header-timeout", "0.3"});
    ASSERT_TRUE(server.ok());
    asio::io_context context;
    tcp::socket slow(context);
    slow.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.port()));
    asio::write(slow, asio::buffer(std::string("POST /Develop/ZR3.php HTTP/1.1\r\nHost: x\r\n")));
    // The server closes the connection; the read ends with end of file, well before 10 s.
    const auto start = std::chrono::steady_clock::now();
    char byte;
    boost::system::error_code ec;
    asio::read(slow, asio::buffer(&byte, 1), ec);
    EXPECT_EQ(ec, asio::error::eof);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    ServerClient client(server.port());
    EXPECT_EQ(client.Download(0).content, "1");
}

// Signals keep coming through the whole stop, its last steps too: the server still ends by
// itself with status 0, never killed by one of them.
TEST_P(ServerHttp, ASignalStormThroughTheStopStillEndsItCleanly) {
    for (int round = 0; round < 16; ++round) {
        RunningServer& server = Start();
        ASSERT_TRUE(server.ok());
        ASSERT_EQ(ServerClient(server.port()).Download(0).content, "1");
        EXPECT_EQ(server.StopUnderSignals(), 0) << "round " << round << "\n" << server.Log();
    }
}

TEST_P(ServerHttp, StopFinishesTheRequestBeingRead) {
    RunningServer& server = Start();
    ASSERT_TRUE(server.ok());
    ServerClient idle(server.port());
    ASSERT_EQ(idle.Download(0).content, "1");  // a kept-alive connection, idle from now on

    // A request whose header is in and whose body is only half there when the stop comes.
    const std::string body = "hash=" + TestHash() + "&offset=0&orderBy=DESC&sortBy=created&min_version=1&game=ZR3&platform=MOB&serverAction=downloadCreatures";
    const std::string header = "POST /Develop/ZR3.php HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\n\r\n";
    asio::io_context context;
    tcp::socket socket(context);
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.port()));
    asio::write(socket, asio::buffer(header + body.substr(0, 20)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    server.Terminate();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // A second signal while the answer is still owed does not cut it either.
    server.Terminate();
    asio::write(socket, asio::buffer(body.substr(20)));
    std::string answer;
    boost::system::error_code ec;
    asio::read(socket, asio::dynamic_buffer(answer), ec);
    EXPECT_EQ(ec, asio::error::eof);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK")) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    EXPECT_TRUE(answer.ends_with("\r\n\r\n<!--START-->1<!--END-->")) << answer;
    EXPECT_EQ(server.Stop(), 0) << server.Log();
    EXPECT_THROW(idle.Download(0), boost::system::system_error);
}

TEST_P(ServerHttp, TheLogNamesActionsButNeverPasswordsOrTokens) {
    RunningServer& server = Start();
    ASSERT_TRUE(server.ok());
    ServerClient client(server.port());
    const TestAccount ann = MakeAccount(client, "ann@example.org", "Ann", "hunter2-password");
    const Answer in = client.SignIn("ann@example.org", "hunter2-password");
    ASSERT_TRUE(in.content);
    ASSERT_FALSE(client.Upload(NewCreatureId(), ann.id, CreatureText(), ann.session).IsMessage());
    EXPECT_EQ(server.Stop(), 0) << server.Log();
    const std::string log = server.Log();
    for (const std::string action : {"signUp 200 ok", "signIn 200 ok", "uploadCreature 200 created"})
        EXPECT_NE(log.find(action), std::string::npos) << action << " in\n" << log;
    EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
    EXPECT_EQ(log.find(ann.session), std::string::npos) << log;
    EXPECT_EQ(log.find(in.content->substr(in.content->rfind('\t') + 1)), std::string::npos) << log;
}

PLANKTON_SERVER_BACKENDS(ServerHttp);

// TLS needs no second backend: one server with a certificate made for the test.
TEST(ServerTls, AnswersOverHttpsWithTheGivenCertificate) {
    TestDatabase db(Backend::Sqlite);
    const std::string cert = (db.folder() / "cert.pem").string(), key = (db.folder() / "key.pem").string();
    const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=localhost"
                                " -keyout " + key + " -out " + cert + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make a certificate";
    RunningServer server(db, {"--cert", cert, "--key", key});
    ASSERT_TRUE(server.ok());

    asio::io_context context;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.load_verify_file(cert);
    tls.set_verify_mode(asio::ssl::verify_peer);
    boost::beast::ssl_stream<boost::beast::tcp_stream> stream(context, tls);
    SSL_set_tlsext_host_name(stream.native_handle(), "localhost");
    boost::beast::get_lowest_layer(stream).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.port()));
    stream.handshake(asio::ssl::stream_base::client);
    namespace http = boost::beast::http;
    http::request<http::string_body> request(http::verb::post, "/Develop/ZR3.php", 11);
    request.set(http::field::host, "localhost");
    request.body() = "hash=" + TestHash() + "&offset=0&orderBy=DESC&sortBy=created&min_version=1&game=ZR3&platform=MOB&serverAction=downloadCreatures";
    request.prepare_payload();
    http::write(stream, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    EXPECT_EQ(response.body(), "<!--START-->1<!--END-->");

    // Plain HTTP on the TLS port gets no answer.
    ServerClient plain(server.port());
    EXPECT_ANY_THROW(plain.Download(0));
}

}  // namespace
}  // namespace test
