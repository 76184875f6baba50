// plankton-server: the game's web server. Answers the game's five actions at
// /Develop/ZR3.php and /Develop/PlumeAccount.php over HTTP (or HTTPS with --cert and --key),
// storing accounts and shared creatures in SQLite or PostgreSQL. Prints "listening on
// ADDRESS:PORT" once it serves; SIGTERM or SIGINT stops it gracefully.
#include <CLI/CLI.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl/context.hpp>
#include <csignal>
#include <pthread.h>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/storage/folders.h"
#include "game/creature/catalogue.h"
#include "server/http_server.h"
#include "server/password_hasher.h"
#include "server/request_log.h"
#include "server/server_settings.h"
#include "server/store.h"

#ifndef PLANKTON_HASH_PHRASE
#error "the build sets PLANKTON_HASH_PHRASE"
#endif

namespace {

// "ADDRESS:PORT", the address possibly in brackets (IPv6).
bool ParseListen(const std::string& text, server::HttpSettings& settings) {
    // The last colon is the one that counts, so an IPv6 address keeps its own: "[::1]:8080" splits
    // into "[::1]" and "8080". Text with no colon, or with nothing before it, is refused.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string address = text.substr(0, colon);
    // Brackets only set an IPv6 address apart from its port; HttpServer::Start passes the address
    // to make_address, which wants it bare. "[::1]" becomes "::1".
    if (address.size() > 2 && address.front() == '[' && address.back() == ']') address = address.substr(1, address.size() - 2);
    const std::string port = text.substr(colon + 1);
    // Digits only, and five at most, keep std::stoi from throwing or overflowing: the largest
    // value it can meet is 99999. An empty port, a sign or a space ends here.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    const int value = std::stoi(port);
    // Five digits can still be too many for a port: 65535 passes, 65536 does not. Port 0 passes
    // and lets the system choose one.
    if (value > 65535) return false;
    // Written only after every check has passed, so a refused text leaves the settings as they
    // were.
    settings.address = address;
    settings.port = static_cast<unsigned short>(value);
    return true;
}

}  // namespace

// Exit codes: 0 after a graceful stop, 1 when an exception ends the run, 2 for a bad --listen or
// half a TLS pair. CLI11 chooses the code for its own parse errors.
int main(int argc, char** argv) {
    // SIGTERM and SIGINT reach only the signal thread below: every other thread, made after this
    // line, inherits them blocked. Once that thread is gone a late signal stays pending, and is
    // dropped when the stop ignores them, so no default action can kill the process mid-exit.
    sigset_t stopSignalSet;
    sigemptyset(&stopSignalSet);
    sigaddset(&stopSignalSet, SIGTERM);
    sigaddset(&stopSignalSet, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignalSet, nullptr);
    CLI::App app{"plankton-server: the game server of Plankton (accounts and shared creatures)."};
    // hardware_concurrency() may return 0 when the count is unknown; the defaults must stay inside
    // the 1 to 1024 range checked below.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::string listen = "127.0.0.1:8080", database, certFile, keyFile, assetDir, dataDir;
    unsigned threads = cores, hashThreads = cores;
    int signInLimit = 10, batchSize = 20;
    double idleSeconds = 60, headerSeconds = 10, bodySeconds = 30;
    // capture_default_str() copies the variable's present value into the help text, so each
    // variable needs its default before its option is added.
    app.add_option("--listen", listen, "Address and port to serve, ADDRESS:PORT (port 0: any free port)")->capture_default_str();
    app.add_option("--database", database,
                   "Database URL: sqlite:PATH or postgresql://USER@HOST:PORT/NAME (default: sqlite:server.sqlite in the data folder)");
    app.add_option("--data-dir", dataDir, "Data folder for the default database (default: $XDG_DATA_HOME/plankton)");
    app.add_option("--cert", certFile, "TLS certificate chain (PEM); with --key, the server speaks HTTPS only");
    app.add_option("--key", keyFile, "TLS private key (PEM) of --cert");
    app.add_option("--threads", threads, "Worker threads, each with its own event loop and database connection")
        ->capture_default_str()->check(CLI::Range(1u, 1024u));
    // This count bounds the memory for hashing: 8 threads at 64 MiB each can hold 512 MiB at once.
    app.add_option("--hash-threads", hashThreads, "Password hashes computed at once (argon2id, 64 MiB each); more wait in line")
        ->capture_default_str()->check(CLI::Range(1u, 1024u));
    app.add_option("--sign-in-limit", signInLimit, "Sign-in attempts (and password resets) per minute, per e-mail and per client address")
        ->capture_default_str()->check(CLI::Range(1, 1000000));
    app.add_option("--batch-size", batchSize, "Creatures per download answer")->capture_default_str()->check(CLI::Range(1, 1000));
    app.add_option("--idle-timeout", idleSeconds, "Seconds a keep-alive connection may wait for its next request")
        ->capture_default_str()->check(CLI::PositiveNumber);
    app.add_option("--header-timeout", headerSeconds, "Seconds from a request's first byte to the end of its header")
        ->capture_default_str()->check(CLI::PositiveNumber);
    app.add_option("--body-timeout", bodySeconds, "Seconds to read a request's body, and to send its answer")
        ->capture_default_str()->check(CLI::PositiveNumber);
    app.add_option("--asset-dir", assetDir, "Folder of the game's assets (the upgrade catalogue checks uploads)");
    app.footer(
        "Environment: PLANKTON_HASH_PHRASE sets the phrase whose MD5 digest every request's \"hash\" field carries "
        "(default: the build's phrase, the same the game sends).\n"
        "Each request is logged to stderr as one line: address, action, status, outcome, time.");
    // The macro returns from main on --help or a parse error; no file, database or socket has been
    // opened by then.
    CLI11_PARSE(app, argc, argv);

    server::HttpSettings http;
    if (!ParseListen(listen, http)) {
        std::fprintf(stderr, "plankton-server: --listen wants ADDRESS:PORT, not '%s'\n", listen.c_str());
        return 2;
    }
    // True when exactly one of the two is given. Both empty means plain HTTP, both set means
    // HTTPS.
    if (certFile.empty() != keyFile.empty()) {
        std::fprintf(stderr, "plankton-server: --cert and --key go together\n");
        return 2;
    }
    // Fractions of a second survive down to the millisecond: 2.5 becomes 2500.
    const auto toMs = [](double seconds) { return std::chrono::milliseconds(static_cast<long long>(seconds * 1000)); };
    http.threads = threads;
    http.idleTimeout = toMs(idleSeconds);
    http.headerTimeout = toMs(headerSeconds);
    http.bodyTimeout = toMs(bodySeconds);
    // Both folders are set before PersistentData() and Catalogue::Load() are called below; an
    // option left out keeps the choice made by Folders.
    if (!dataDir.empty()) engine::Folders::SetPersistentData(dataDir);
    if (!assetDir.empty()) engine::Folders::SetAssets(assetDir);

    try {
        if (database.empty()) {
            const std::filesystem::path folder = engine::Folders::PersistentData();
            // SQLite creates a missing database file but not a missing folder. An existing folder
            // is no error, and a database named by --database skips this step.
            std::filesystem::create_directories(folder);
            database = "sqlite:" + (folder / "server.sqlite").string();
        }
        server::ServerSettings settings;
        // A variable that is set but empty counts as unset, and the build's phrase is used.
        const char* phrase = std::getenv("PLANKTON_HASH_PHRASE");
        settings.hashDigest = server::HashDigest(phrase && *phrase ? phrase : PLANKTON_HASH_PHRASE);
        settings.signInLimit = signInLimit;
        settings.batchSize = batchSize;

        // Left null, this pointer tells every worker to serve plain HTTP.
        std::shared_ptr<boost::asio::ssl::context> tls;
        if (!certFile.empty()) {
            tls = std::make_shared<boost::asio::ssl::context>(boost::asio::ssl::context::tls_server);
            // With these versions switched off, TLS 1.2 is the oldest a client can negotiate.
            tls->set_options(boost::asio::ssl::context::default_workarounds | boost::asio::ssl::context::no_sslv2 |
                             boost::asio::ssl::context::no_sslv3 | boost::asio::ssl::context::no_tlsv1 |
                             boost::asio::ssl::context::no_tlsv1_1);
            tls->use_certificate_chain_file(certFile);
            tls->use_private_key_file(keyFile, boost::asio::ssl::context::pem);
        }

        // The order of these objects is a lifetime rule. Locals are destroyed in reverse, so
        // ~HttpServer joins the workers while the log, the shared state, the hasher and the
        // catalogue still exist.
        const Catalogue catalogue = Catalogue::Load();
        server::PasswordHasher hasher(hashThreads, server::PasswordHasher::InteractiveCost());
        server::ActionsShared shared(settings, hasher, catalogue);
        server::RequestLog log;
        // The constructor calls the lambda once per worker, so a database that cannot be opened
        // throws here, before a port is bound.
        server::HttpServer httpServer(http, shared, [&] { return server::OpenStore(database); }, log, tls);
        // The returned port is the one to print, as http.port is still 0 when a free port was
        // asked for.
        const unsigned short port = httpServer.Start();
        std::printf("listening on %s:%u (%s, %s)\n", http.address.c_str(), port, tls ? "https" : "http",
                    server::RedactUrl(database).c_str());
        // Into a pipe or a file stdout is fully buffered; without the flush, a program waiting for
        // this line would not see it while the server runs.
        std::fflush(stdout);

        // The first signal starts the graceful stop; later ones are taken too, so a repeated
        // SIGTERM cannot cut the answers still being sent.
        boost::asio::io_context signals;
        boost::asio::signal_set stopSignals(signals, SIGTERM, SIGINT);
        // One async_wait delivers one signal, so the handler passes itself on again, which is why
        // it needs a name. It refers to itself by reference and must outlive the signal thread.
        std::function<void(const boost::system::error_code&, int)> onSignal = [&](const boost::system::error_code& ec, int) {
            if (ec) return;
            httpServer.Stop();
            stopSignals.async_wait(onSignal);
        };
        // Armed before the thread starts, since run() returns at once when nothing is pending.
        stopSignals.async_wait(onSignal);
        std::thread signalThread([&] {
            // The thread inherited the blocked mask and lifts it for itself alone. A signal sent
            // during startup has been pending until now and is delivered here.
            pthread_sigmask(SIG_UNBLOCK, &stopSignalSet, nullptr);
            signals.run();
        });
        httpServer.Wait();
        // The re-armed wait would keep run() going forever, so it is stopped from here. The join
        // comes before clear(), as a signal_set must not be used from two threads at once.
        signals.stop();
        signalThread.join();
        // Nothing is left to finish: further signals are ignored until the exit. Clearing the set
        // restores the default handlers, but every thread left blocks the signals, and ignoring
        // them drops any that came meanwhile.
        boost::system::error_code ignored;
        stopSignals.clear(ignored);
        std::signal(SIGTERM, SIG_IGN);
        std::signal(SIGINT, SIG_IGN);
        // Hashes still queued are finished while httpServer and shared exist; the hasher's
        // destructor joins again with nothing left to do.
        hasher.Join();
        log.Flush();
        std::fprintf(stderr, "plankton-server: stopped\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "plankton-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
