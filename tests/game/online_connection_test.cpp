// A connection's ends against a real server and a silent one: a broken answer, a server's
// message, no network, a timeout while the game's time stands still, the app quitting, HTTPS
// with the CA file setting.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "engine/core/time.h"
#include "game/app/app_controller.h"
#include "game/online/command_builder.h"
#include "game/online/control_panel.h"
#include "tests/game/online_fixture.h"

using namespace Common::Server::Web;

namespace {

// What a request and its status display heard, in order.
struct Heard {
    std::vector<std::string> events;
    // The callbacks and the status display write to one list, so the order between them is tested
    // too. They hold a pointer or reference to this object, which therefore has to outlive the
    // connection. Without a status the request gets no display factory, and "closed" and
    // "message:" can't appear.
    std::shared_ptr<Request> Make(bool withStatus) {
        class Status : public IConnectionController {
        public:
            explicit Status(Heard& h) : h_(h) {}
            void CloseConnectionStatus() override { h_.events.push_back("closed"); }
            void ThrowConnectionError(std::string error) override { h_.events.push_back("message:" + error); }
            // Progress is not recorded, so the expected lists hold however often it is reported.
            void UpdateConnectionStatus(float) override {}

        private:
            Heard& h_;
        };
        auto request = withStatus ? std::make_shared<Request>([this] { return std::make_shared<Status>(*this); },
                                                              [this](const std::string& m) { events.push_back("error:" + m); })
                                  : std::make_shared<Request>([this](const std::string& m) { events.push_back("error:" + m); });
        request->onComplete = [this](const Response& r) { events.push_back("complete:" + r.Text()); };
        request->onFail = [this] { events.push_back("fail"); };
        request->onAbort = [this] { events.push_back("abort"); };
        return request;
    }
};

// A listening socket on a free loopback port.
int Listen(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind lets the system choose a free one. That is why the number
    // has to be read back with getsockname below.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd, 8);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    // The socket address holds the port in network byte order.
    port = ntohs(address.sin_port);
    return fd;
}

// A loopback port that takes connections and never answers.
class SilentPort {
public:
    // Nothing here calls accept. The kernel completes connections from the listen backlog, so a
    // client connects, sends its request and waits for an answer that never comes.
    SilentPort() : fd_(Listen(port)) {}
    ~SilentPort() { close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    // Has to stay declared above fd_. Members are initialised in the order of declaration, so this
    // 0 is set first and Listen then writes the real port over it. The other way round the port
    // would be wiped.
    int port = 0;

private:
    int fd_ = -1;
};

// A loopback port that answers one request with a fixed body, as a broken server might.
class CannedPort {
public:
    explicit CannedPort(std::string body) : fd_(Listen(port)) {
        // Started in the constructor's body, when fd_ and port are already set. The thread owns
        // its copy of the body.
        server_ = std::thread([this, body = std::move(body)] {
            // Blocks until a client comes or the destructor shuts the socket down. In the second
            // case accept fails and the thread ends without answering.
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char chunk[4096];
            std::size_t headerEnd = std::string::npos, wanted = 0;
            // A request can arrive in several pieces, so reading goes on until all of it is in.
            // Closing with unread bytes could reset the connection and lose the answer.
            while (true) {
                const ssize_t n = read(client, chunk, sizeof chunk);
                if (n <= 0) break;
                request.append(chunk, static_cast<std::size_t>(n));
                if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
                    const std::size_t at = request.find("Content-Length: ");
                    // 4 is the length of the blank line that ends the headers and 16 that of
                    // "Content-Length: ". With the headers ending at 200 and a length of 50, 254
                    // bytes are wanted. Without that header the request ends at its blank line.
                    wanted = headerEnd + 4 + (at == std::string::npos ? 0 : std::stoul(request.substr(at + 16)));
                }
                if (headerEnd != std::string::npos && request.size() >= wanted) break;
            }
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                       "\r\nConnection: close\r\n\r\n" + body;
            (void)!write(client, answer.data(), answer.size());
            close(client);
        });
    }
    ~CannedPort() {
        // The order matters: shutdown wakes a thread still waiting in accept, which close alone
        // need not do, and join then waits for it. Destroying a thread that was not joined would
        // end the process.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        server_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    int port = 0;

private:
    int fd_ = -1;
    std::thread server_;
};

// The first batch, newest first. The action name in the header is also what a test looks for in
// the server's log.
WebServer::Arguments Download() {
    return {WebServer::Argument::Of("offset", 0), WebServer::Argument::Of("orderBy", "DESC"),
            WebServer::Argument::Of("sortBy", "created"), ControlPanel::Header("downloadCreatures")};
}

}  // namespace

using OnlineConnection = gametest::OnlineServerTest;

TEST_F(OnlineConnection, AnswersReachTheRequestOnceAndTheConnectionLeavesTheList) {
    struct Case {
        const char* what;
        std::string body;  // of a canned answer; empty: the real server
        bool commandForm;
        std::vector<std::string> events;
    };
    // An empty body means the real server, whose new database answers 1: the last batch, with no
    // records. A missing end marker and the sentinel both end in fail and abort, a leading newline
    // turns the content into a message, and empty content still completes. The sentinel's literal
    // is split before its d, which the hex escape would otherwise take as one more digit.
    const std::vector<Case> cases{
        {"an empty list", "", false, {"closed", "complete:1"}},
        {"the refused command form", "", true, {"closed", "fail", "error:Commands are not accepted."}},
        {"an answer without its end marker", "<!--START-->1", false, {"closed", "fail", "abort"}},
        {"the failure sentinel", "<!--START-->B\xC5\x82\xC4\x85" "d<!--END-->", false, {"closed", "fail", "abort"}},
        {"empty content", "<html><!--START--><!--END--></html>", false, {"closed", "complete:"}},
        {"a message", "<!--START-->\nTry later<!--END-->", false, {"closed", "fail", "error:Try later"}},
    };
    // Kept aside because the cases overwrite the address in turn.
    const std::string real = web->baseUrl;
    for (const Case& c : cases) {
        std::unique_ptr<CannedPort> canned;
        if (!c.body.empty()) canned = std::make_unique<CannedPort>(c.body);
        web->baseUrl = canned ? canned->Url() : real;
        Heard heard;
        if (c.commandForm) {
            CommandBuilder builder;
            builder.Add("select 1");
            web->CreateConnection("ZR3", heard.Make(true), builder, Download());
        } else {
            web->CreateConnection("ZR3", heard.Make(true), Download());
        }
        ASSERT_TRUE(Pump([&] { return web->OpenConnections() == 0; })) << c.what;
        // Two more frames after the list is empty, so that a second outcome arriving late would
        // show in the events.
        Steps(2);
        EXPECT_EQ(heard.events, c.events) << c.what;
    }
}

TEST_F(OnlineConnection, ARefusedConnectionIsAFailureWithoutMessage) {
    std::string url;
    {
        // The port is closed again at the end of this block, so nothing listens there when the
        // request is made and the connection is refused.
        SilentPort closed;
        url = closed.Url();
    }
    web->baseUrl = url;
    Heard heard;
    web->CreateConnection("ZR3", heard.Make(true), Download());
    ASSERT_TRUE(Pump([&] { return web->OpenConnections() == 0; }));
    EXPECT_EQ(heard.events, (std::vector<std::string>{"closed", "fail", "abort"}));
}

TEST_F(OnlineConnection, NoNetworkAbortsAtOnceWithTheMessageAndSendsNothing) {
    engine::Network::SetOffline(true);
    Heard heard;
    web->CreateConnection("ZR3", heard.Make(true), Download());
    // Checked before any frame is stepped: the abort happens inside CreateConnection. The
    // connection leaves the list by the next frame.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"closed", "message:Internet Connection Error", "fail", "abort"}));
    Steps(1);
    EXPECT_EQ(web->OpenConnections(), 0);
    EXPECT_EQ(server->Log().find("downloadCreatures"), std::string::npos);
}

TEST_F(OnlineConnection, TwelveSecondsOfRealTimeEndItWhileTheGameIsPaused) {
    SilentPort silent;
    web->baseUrl = silent.Url();
    // With the game's time stopped, a timeout counted in scaled time would never come.
    engine::Time::timeScale = 0;
    for (bool withStatus : {true, false}) {
        Heard heard;
        web->CreateConnection("ZR3", heard.Make(withStatus), Download());
        // 12 s of frames at 1/60 s: not yet; a few frames more: timed out.
        Steps(12 * 60 - 2);
        EXPECT_TRUE(heard.events.empty()) << withStatus;
        Steps(6);
        // The timeout message goes to the status display only. A request without one hears just
        // fail and abort, and its error callback stays silent.
        const std::vector<std::string> expected =
            withStatus ? std::vector<std::string>{"closed", "message:Connection Timeout", "fail", "abort"}
                       : std::vector<std::string>{"fail", "abort"};
        EXPECT_EQ(heard.events, expected);
        Steps(1);
        EXPECT_EQ(web->OpenConnections(), 0);
    }
}

TEST_F(OnlineConnection, QuittingAbortsExactlyTheOpenConnections) {
    SilentPort silent;
    web->baseUrl = silent.Url();
    Heard first, second;
    web->CreateConnection("ZR3", first.Make(true), Download());
    web->CreateConnection("ZR3", second.Make(false), Download());
    // A few frames with both connections waiting, to show that they are still open when the abort
    // comes.
    Steps(3);
    ASSERT_EQ(web->OpenConnections(), 2);
    ASSERT_TRUE(AppController::abortAllConnections);
    AppController::abortAllConnections();
    // Unlike a timeout, quitting does not go through the status display: the first request has
    // one, yet neither "closed" nor a message is heard.
    EXPECT_EQ(first.events, (std::vector<std::string>{"fail", "abort"}));
    EXPECT_EQ(second.events, (std::vector<std::string>{"fail", "abort"}));
    // The list is empty as soon as the call returns, with no frame in between.
    EXPECT_EQ(web->OpenConnections(), 0);
    Steps(2);
    EXPECT_EQ(first.events.size(), 2u) << "an aborted request hears nothing more";
    EXPECT_EQ(engine::WebRequest::runningCount(), 0);
}

TEST_F(OnlineConnection, HttpsIsCheckedAgainstTheCaFile) {
    const std::string cert = (db.folder() / "cert.pem").string(), key = (db.folder() / "key.pem").string();
    // The certificate is self-signed, so it serves as its own CA file. The alternative name has to
    // be localhost, the host in the address below, because the client compares the two.
    const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=localhost"
                                " -addext subjectAltName=DNS:localhost -keyout " + key + " -out " + cert + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make a certificate";
    // A second server on the fixture's database, with its own port. No creature is stored, so it
    // too answers 1.
    test::RunningServer tls(db, {"--cert", cert, "--key", key}, PLANKTON_HASH_PHRASE);
    ASSERT_TRUE(tls.ok());
    web->baseUrl = "https://localhost:" + std::to_string(tls.port());
    for (const bool trusted : {true, false}) {
        // With an empty setting nothing vouches for the certificate, and the request fails without
        // a message.
        web->caFile = trusted ? cert : std::string();
        Heard heard;
        web->CreateConnection("ZR3", heard.Make(false), Download());
        ASSERT_TRUE(Pump([&] { return web->OpenConnections() == 0; }));
        const std::vector<std::string> expected =
            trusted ? std::vector<std::string>{"complete:1"} : std::vector<std::string>{"fail", "abort"};
        EXPECT_EQ(heard.events, expected) << trusted;
    }
}
