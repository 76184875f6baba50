#include "tests/support/server/running_server.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "server/server_settings.h"

namespace test {
namespace {

std::string RandomName() {
    std::random_device device;
    return std::to_string(device()) + std::to_string(device());
}

// Runs one statement on the PostgreSQL server; the error text, or empty.
std::string PostgresExecute(const std::string& url, const std::string& sql) {
    PGconn* connection = PQconnectdb(url.c_str());
    std::string error;
    if (PQstatus(connection) != CONNECTION_OK) {
        error = PQerrorMessage(connection);
    } else {
        PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
        PGresult* result = PQexec(connection, sql.c_str());
        if (PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK) error = PQerrorMessage(connection);
        PQclear(result);
    }
    PQfinish(connection);
    return error;
}

constexpr auto startTimeout = std::chrono::seconds(30);

}  // namespace

std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

std::string TestHash() { return server::HashDigest(testPhrase); }

TestDatabase::TestDatabase(Backend backend) : backend_(backend) {
    folder_ = std::filesystem::temp_directory_path() / ("plankton-server-test-" + RandomName());
    std::filesystem::create_directories(folder_);
    if (backend == Backend::Sqlite) {
        url_ = "sqlite:" + (folder_ / "server.sqlite").string();
        return;
    }
    const char* base = std::getenv("PLANKTON_TEST_POSTGRES_URL");
    if (!base || !*base) {
        const char* skip = std::getenv("PLANKTON_SKIP_POSTGRES");
        skipped_ = skip && std::string(skip) == "1";
        unavailable_ = "PLANKTON_TEST_POSTGRES_URL is not set (scripts/test sets it; PLANKTON_SKIP_POSTGRES=1 skips these cases)";
        return;
    }
    baseUrl_ = base;
    schema_ = "test_" + RandomName();
    if (const std::string error = PostgresExecute(baseUrl_, "CREATE SCHEMA " + schema_); !error.empty()) {
        unavailable_ = "cannot create a schema on " + baseUrl_ + ": " + error;
        schema_.clear();
        return;
    }
    // The schema names the servers' connections too, so a test can find them.
    url_ = baseUrl_ + (baseUrl_.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema_ +
           "&application_name=" + schema_;
}

std::string TestDatabase::Execute(const std::string& sql) const { return PostgresExecute(baseUrl_, sql); }

TestDatabase::~TestDatabase() {
    if (!schema_.empty()) PostgresExecute(baseUrl_, "DROP SCHEMA " + schema_ + " CASCADE");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

RunningServer::RunningServer(const TestDatabase& db, std::vector<std::string> options, const char* phrase) {
    logPath_ = db.folder() / ("server-" + RandomName() + ".log");
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<std::string> args = {PLANKTON_SERVER_BINARY, "--database", db.url(), "--threads", "2", "--hash-threads", "2"};
    // Any free loopback port, unless the options name one.
    if (std::find(options.begin(), options.end(), "--listen") == options.end()) args.insert(args.end(), {"--listen", "127.0.0.1:0"});
    args.insert(args.end(), options.begin(), options.end());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int log = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        dup2(log, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        if (phrase) {
            setenv("PLANKTON_HASH_PHRASE", phrase, 1);
        } else {
            unsetenv("PLANKTON_HASH_PHRASE");
        }
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    // The first line on stdout is "listening on 127.0.0.1:PORT ...".
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char chunk[256];
        const ssize_t n = read(out[0], chunk, sizeof chunk);
        if (n <= 0) break;
        line.append(chunk, static_cast<std::size_t>(n));
    }
    close(out[0]);
    const std::string prefix = "listening on 127.0.0.1:";
    if (line.starts_with(prefix)) port_ = static_cast<unsigned short>(std::stoi(line.substr(prefix.size())));
    if (!port_) ADD_FAILURE() << "plankton-server did not start: " << line << "\n" << Log();
}

RunningServer::~RunningServer() {
    if (pid_ > 0) Stop();
}

void RunningServer::Terminate() const {
    if (pid_ > 0) kill(pid_, SIGTERM);
}

int RunningServer::Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunningServer::StopUnderSignals() {
    if (pid_ <= 0) return -1;
    int status = 0;
    while (true) {
        kill(pid_, SIGTERM);
        if (waitpid(pid_, &status, WNOHANG) == pid_) break;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RunningServer::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string RunningServer::Log() const {
    std::ifstream in(logPath_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace test
