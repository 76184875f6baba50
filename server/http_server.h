#pragma once
// The HTTP side of the server, on Boost.Beast over Asio: a few worker threads, each with its own
// event loop, listening socket (the kernel spreads new connections over them) and database
// connection, holding any number of keep-alive connections without a thread per connection.
// Requests are size-limited; an idle connection, a slow request header and a slow body each
// have a time limit. Stop() is graceful: listening ends, idle connections close, and every
// request already being read or answered gets its whole answer before its connection closes.

#include <atomic>
#include <boost/asio/ssl/context.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/game_actions.h"
#include "server/request_log.h"
#include "server/store.h"

namespace server {

struct HttpSettings {
    std::string address = "127.0.0.1";
    unsigned short port = 8080;
    unsigned threads = 1;
    // A keep-alive connection may wait this long for its next request.
    std::chrono::milliseconds idleTimeout = std::chrono::seconds(60);
    // From a request's first byte to the end of its header, and from there to the end of its body.
    std::chrono::milliseconds headerTimeout = std::chrono::seconds(10);
    std::chrono::milliseconds bodyTimeout = std::chrono::seconds(30);
    std::size_t maxHeaderBytes = 8 * 1024;
    // Room for the largest creature text with every byte escaped.
    std::size_t maxBodyBytes = 128 * 1024;
};

class HttpServer {
public:
    // `tls`, when given, serves HTTPS on every connection. `openStore` opens one connection per
    // worker (called on this thread, so a database that cannot be opened fails here).
    HttpServer(HttpSettings settings, ActionsShared& shared, const std::function<std::unique_ptr<Store>()>& openStore,
               RequestLog& log, std::shared_ptr<boost::asio::ssl::context> tls);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // --- running ---
    // Binds the listening sockets and starts the workers; the port that was bound (the one
    // given, or a free one for port 0).
    unsigned short Start();
    // Graceful stop; returns at once. Wait() returns when the last answer is out.
    void Stop();
    void Wait();

    class Worker;

private:
    // The worker whose turn it is to take a new connection.
    Worker& NextWorker();

    HttpSettings settings_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::atomic<unsigned> nextWorker_ = 0;
};

}  // namespace server
