#include "server/http_server.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <array>
#include <charconv>
#include <cstdio>
#include <thread>
#include <unistd.h>
#include <unordered_set>
#include <utility>

#include "server/answer.h"

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
// Sockets and streams bound to their worker's own loop by type, not through a polymorphic
// executor that every handler would copy.
using Executor = asio::io_context::executor_type;
using Acceptor = asio::basic_socket_acceptor<tcp, Executor>;
using TcpStream = beast::basic_stream<tcp, Executor, beast::unlimited_rate_policy>;
using Socket = Acceptor::protocol_type::socket::rebind_executor<Executor>::other;

namespace {

using ReusePort = asio::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT>;
constexpr std::size_t readChunk = 4096;
// A worker whose accept fails (out of file descriptors) tries again after this pause.
constexpr auto acceptRetry = std::chrono::milliseconds(50);

// A connection's descriptor on its way to another worker: closed unless that worker takes it.
class HandedSocket {
public:
    explicit HandedSocket(int descriptor) : descriptor_(descriptor) {}
    HandedSocket(HandedSocket&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    HandedSocket& operator=(HandedSocket&&) = delete;
    ~HandedSocket() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    int Take() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_;
};

}  // namespace

// A connection as the worker sees it, for the graceful stop.
class Connection {
public:
    virtual ~Connection() = default;
    // Closes the connection unless a request on it is being read or answered.
    virtual void CloseIfIdle() = 0;
};

class HttpServer::Worker {
public:
    Worker(HttpServer& server, const HttpSettings& settings, ActionsShared& shared, std::unique_ptr<Store> store, RequestLog& log,
           std::shared_ptr<asio::ssl::context> tls)
        : settings(settings), context(1), store_(std::move(store)), actions(shared, *store_, context.get_executor()), log(log.Open()),
          tls(std::move(tls)), server_(server), acceptor_(context.get_executor()), retry_(context) {}

    unsigned short Listen(const tcp::endpoint& endpoint) {
        acceptor_.open(endpoint.protocol());
        acceptor_.set_option(asio::socket_base::reuse_address(true));
        acceptor_.set_option(ReusePort(true));
        acceptor_.bind(endpoint);
        acceptor_.listen(asio::socket_base::max_listen_connections);
        return acceptor_.local_endpoint().port();
    }

    void Run() {
        Accept();
        thread_ = std::thread([this] { context.run(); });
    }

    void Stop() {
        asio::post(context, [this] {
            stopping = true;
            beast::error_code ignored;
            acceptor_.close(ignored);
            retry_.cancel();
            // Closing may end a connection, which leaves the set: walk a copy.
            const std::vector<Connection*> open(connections.begin(), connections.end());
            for (Connection* connection : open) connection->CloseIfIdle();
        });
    }

    void Join() {
        if (thread_.joinable()) thread_.join();
    }

    // Takes a connection another worker accepted (called on that worker's thread).
    void Adopt(Socket socket) {
        beast::error_code ec;
        const tcp protocol = socket.local_endpoint(ec).protocol();
        if (ec) return;
        HandedSocket handed(socket.release(ec));
        if (ec) return;
        asio::post(context, [this, protocol, handed = std::move(handed)]() mutable {
            if (stopping) return;
            Socket adopted(context.get_executor());
            beast::error_code e;
            adopted.assign(protocol, handed.Take(), e);
            if (!e) Serve(std::move(adopted));
        });
    }

    const HttpSettings& settings;
    asio::io_context context;

private:
    std::unique_ptr<Store> store_;

public:
    GameActions actions;
    RequestLog::Channel& log;
    std::shared_ptr<asio::ssl::context> tls;
    // Touched only on this worker's thread.
    std::unordered_set<Connection*> connections;
    bool stopping = false;

private:
    void Accept();
    void Serve(Socket socket);

    HttpServer& server_;
    Acceptor acceptor_;
    asio::steady_timer retry_;
    std::thread thread_;
};

namespace {

// One client connection: reads requests one after the other (keep-alive) and answers each.
template <class Stream>
class Session : public Connection, public std::enable_shared_from_this<Session<Stream>> {
public:
    template <class... StreamArgs>
    Session(HttpServer::Worker& worker, std::string address, StreamArgs&&... streamArgs)
        : worker_(worker), stream_(std::forward<StreamArgs>(streamArgs)...), address_(std::move(address)) {
        worker_.connections.insert(this);
    }
    ~Session() override { worker_.connections.erase(this); }

    void Begin() {
        if constexpr (isTls) {
            Layer().expires_after(worker_.settings.headerTimeout);
            stream_.async_handshake(asio::ssl::stream_base::server, [self = this->shared_from_this()](beast::error_code ec) {
                if (!ec) self->WaitForRequest();
            });
        } else {
            WaitForRequest();
        }
    }

    void CloseIfIdle() override {
        if (!busy_) {
            beast::error_code ignored;
            Layer().socket().shutdown(tcp::socket::shutdown_both, ignored);
            Layer().cancel();
        }
    }

private:
    static constexpr bool isTls = !std::is_same_v<Stream, TcpStream>;

    TcpStream& Layer() { return beast::get_lowest_layer(stream_); }

    // Waits for the first byte of the next request (the idle time limit), unless the last read
    // brought some already.
    void WaitForRequest() {
        if (worker_.stopping) return Close();
        if (buffer_.size() > 0) return BeginRequest();
        Layer().expires_after(worker_.settings.idleTimeout);
        stream_.async_read_some(buffer_.prepare(readChunk), [self = this->shared_from_this()](beast::error_code ec, std::size_t n) {
            if (ec) return;
            self->buffer_.commit(n);
            self->BeginRequest();
        });
    }

    void BeginRequest() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(worker_.settings.maxHeaderBytes));
        parser_->body_limit(worker_.settings.maxBodyBytes);
        // The body is taken in the same pass as the header when it came along.
        parser_->eager(true);
        Layer().expires_after(worker_.settings.headerTimeout);
        Parse();
    }

    // Hands what the buffer holds to the parser, right here on this thread, and reads on while
    // the request is incomplete.
    void Parse() {
        for (;;) {
            beast::error_code ec;
            const bool hadHeader = parser_->is_header_done();
            const std::size_t used = buffer_.size() > 0 ? parser_->put(buffer_.data(), ec) : 0;
            buffer_.consume(used);
            // Nothing taken and nothing wrong: the parser waits for more.
            if (!ec && used == 0 && !parser_->is_done()) ec = http::error::need_more;
            if (ec && ec != http::error::need_more) return RefuseUnreadable(ec);
            if (!hadHeader && parser_->is_header_done() && !OnHeader()) return;
            if (parser_->is_done()) return Respond();
            if (ec == http::error::need_more) return ReadMore();
        }
    }

    void ReadMore() {
        stream_.async_read_some(buffer_.prepare(readChunk), [self = this->shared_from_this()](beast::error_code ec, std::size_t n) {
            self->buffer_.commit(n);
            // A client gone, silent past a time limit or cut off by the stop is not answered.
            if (ec) return self->Close();
            self->Parse();
        });
    }

    void RefuseUnreadable(beast::error_code ec) {
        if (!busy_) started_ = Clock::now();
        if (ec == http::error::body_limit) return Fail(413, "too-large", "The request is too large.");
        if (ec == http::error::header_limit) return Fail(431, "header-too-large", "The request is too large.");
        Fail(400, "bad-request", "The request could not be read.");
    }

    // The header is in: false when the request is answered here or the body is awaited.
    bool OnHeader() {
        started_ = Clock::now();
        busy_ = true;
        const auto& header = parser_->get();
        if (header.method() != http::verb::post) {
            Fail(405, "not-post", "Requests are posted forms.");
            return false;
        }
        Layer().expires_after(worker_.settings.bodyTimeout);
        // A client that asks first (as curl does for larger bodies) is told to send the body.
        if (!parser_->is_done() && buffer_.size() == 0 && beast::iequals(header[http::field::expect], "100-continue")) {
            static constexpr std::string_view proceed = "HTTP/1.1 100 Continue\r\n\r\n";
            asio::async_write(stream_, asio::buffer(proceed), [self = this->shared_from_this()](beast::error_code e, std::size_t) {
                if (e) return self->Close();
                self->ReadMore();
            });
            return false;
        }
        return true;
    }

    void Respond() {
        Layer().expires_never();
        const auto& request = parser_->get();
        worker_.actions.Handle(request.target(), request.body(), address_, [self = this->shared_from_this()](GameActions::Reply reply) {
            self->Send(std::move(reply), self->parser_->get().keep_alive());
        });
    }

    // Answers a request that cannot be read on, and closes afterwards.
    void Fail(unsigned status, std::string_view outcome, std::string_view message) {
        busy_ = true;
        GameActions::Reply reply;
        reply.status = status;
        reply.action = "-";
        reply.outcome = outcome;
        reply.content = Answer::Message(message);
        Send(std::move(reply), false);
    }

    // Writes the header, made here, and the framed answer (shared with other answers when it
    // came from the cache) in one gathered write.
    void Send(GameActions::Reply reply, bool keepAlive) {
        keepAlive_ = keepAlive && !worker_.stopping;
        body_ = GameActions::Framed(reply);
        const auto status = static_cast<http::status>(reply.status);
        char length[24];
        const auto digits = std::to_chars(std::begin(length), std::end(length), body_->size());
        header_.assign("HTTP/1.1 ").append(std::to_string(reply.status)).append(" ").append(http::obsolete_reason(status));
        header_.append("\r\nServer: plankton-server\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: ");
        header_.append(length, digits.ptr).append(keepAlive_ ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
        worker_.log.Write(address_, reply.action.empty() ? "-" : reply.action, reply.status, reply.outcome, ms);
        Layer().expires_after(worker_.settings.bodyTimeout);
        const std::array<asio::const_buffer, 2> answer = {asio::buffer(header_), asio::buffer(*body_)};
        asio::async_write(stream_, answer, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            self->busy_ = false;
            self->body_.reset();
            if (ec || !self->keepAlive_) return self->Close();
            self->WaitForRequest();
        });
    }

    void Close() {
        busy_ = false;
        if constexpr (isTls) {
            Layer().expires_after(worker_.settings.headerTimeout);
            stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {
                beast::error_code ignored;
                self->Layer().socket().shutdown(tcp::socket::shutdown_both, ignored);
            });
        } else {
            beast::error_code ignored;
            Layer().socket().shutdown(tcp::socket::shutdown_send, ignored);
        }
    }

    HttpServer::Worker& worker_;
    Stream stream_;
    std::string address_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    // The answer being written: its header, its framed body, whether the connection stays.
    std::string header_;
    std::shared_ptr<const std::string> body_;
    bool keepAlive_ = false;
    Clock::time_point started_;
    // A request is being read (past its header) or answered.
    bool busy_ = false;
};

}  // namespace

void HttpServer::Worker::Accept() {
    acceptor_.async_accept([this](beast::error_code ec, Socket socket) {
        if (ec == asio::error::operation_aborted || stopping) return;
        if (ec) {
            std::fprintf(stderr, "plankton-server: accept failed: %s\n", ec.message().c_str());
            retry_.expires_after(acceptRetry);
            retry_.async_wait([this](beast::error_code e) {
                if (!e && !stopping) Accept();
            });
            return;
        }
        // The kernel spreads connections over the listening sockets at random; dealing them
        // out in turn keeps every worker's share even, and with it the slowest answers.
        Worker& next = server_.NextWorker();
        if (&next == this) Serve(std::move(socket));
        else next.Adopt(std::move(socket));
        Accept();
    });
}

void HttpServer::Worker::Serve(Socket socket) {
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    const auto remote = socket.remote_endpoint(ignored);
    std::string address = ignored ? std::string("?") : remote.address().to_string();
    if (tls) {
        std::make_shared<Session<beast::ssl_stream<TcpStream>>>(*this, std::move(address), std::move(socket), *tls)->Begin();
    } else {
        std::make_shared<Session<TcpStream>>(*this, std::move(address), std::move(socket))->Begin();
    }
}

HttpServer::HttpServer(HttpSettings settings, ActionsShared& shared, const std::function<std::unique_ptr<Store>()>& openStore,
                       RequestLog& log, std::shared_ptr<asio::ssl::context> tls)
    : settings_(std::move(settings)) {
    const unsigned threads = settings_.threads == 0 ? 1 : settings_.threads;
    for (unsigned i = 0; i < threads; ++i) workers_.push_back(std::make_unique<Worker>(*this, settings_, shared, openStore(), log, tls));
}

HttpServer::~HttpServer() {
    Stop();
    Wait();
}

unsigned short HttpServer::Start() {
    tcp::endpoint endpoint(asio::ip::make_address(settings_.address), settings_.port);
    // The first socket picks the port when none is given; the others share it.
    endpoint.port(workers_.front()->Listen(endpoint));
    for (std::size_t i = 1; i < workers_.size(); ++i) workers_[i]->Listen(endpoint);
    for (auto& worker : workers_) worker->Run();
    return endpoint.port();
}

HttpServer::Worker& HttpServer::NextWorker() { return *workers_[nextWorker_.fetch_add(1, std::memory_order_relaxed) % workers_.size()]; }

void HttpServer::Stop() {
    for (auto& worker : workers_) worker->Stop();
}

void HttpServer::Wait() {
    for (auto& worker : workers_) worker->Join();
}

}  // namespace server
