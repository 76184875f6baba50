#pragma once
// A plankton-server process started for one test on a free loopback port, with its own
// database: a SQLite file in a temporary folder, or a fresh schema of the PostgreSQL server
// named by PLANKTON_TEST_POSTGRES_URL. Without that variable the PostgreSQL cases fail, unless
// PLANKTON_SKIP_POSTGRES=1 opts out (for local runs without a PostgreSQL server).

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

enum class Backend { Sqlite, Postgres };

std::string BackendName(const testing::TestParamInfo<Backend>& info);

// The phrase the test servers are started with (through PLANKTON_HASH_PHRASE), and its digest.
inline constexpr const char* testPhrase = "TestPhrase12";
std::string TestHash();

// One database for one or more servers; removed with the object.
class TestDatabase {
public:
    explicit TestDatabase(Backend backend);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // Empty with the reason when the backend cannot be used in this run.
    const std::string& unavailable() const { return unavailable_; }
    bool skipped() const { return skipped_; }
    const std::string& url() const { return url_; }
    const std::filesystem::path& folder() const { return folder_; }
    // PostgreSQL: runs one statement on the server; the error text, or empty.
    std::string Execute(const std::string& sql) const;
    // PostgreSQL: the schema, also the application name of every server's connections.
    const std::string& schema() const { return schema_; }

private:
    Backend backend_;
    std::filesystem::path folder_;
    std::string url_, baseUrl_, schema_, unavailable_;
    bool skipped_ = false;
};

class RunningServer {
public:
    // Starts the server with `--database db.url()` and the extra options (on any free loopback
    // port unless they hold "--listen"), and PLANKTON_HASH_PHRASE
    // set to `phrase` (unset for none); waits until it listens. A server that does not start
    // fails the test (the caller asserts ok()).
    RunningServer(const TestDatabase& db, std::vector<std::string> options = {}, const char* phrase = testPhrase);
    ~RunningServer();
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;

    bool ok() const { return port_ != 0; }
    unsigned short port() const { return port_; }
    // Sends SIGTERM and waits; the exit status (-1 when it died of a signal).
    int Stop();
    // Sends SIGTERM again and again, every few microseconds, until the server has exited; the
    // exit status (-1 when it died of a signal).
    int StopUnderSignals();
    // Sends SIGTERM and returns at once (Stop then sends another and waits).
    void Terminate() const;
    // Sends SIGKILL and waits: the server ends at once, mid-answer.
    void Kill();
    // Everything the server wrote to stderr so far (its request log among it).
    std::string Log() const;

private:
    pid_t pid_ = -1;
    unsigned short port_ = 0;
    std::filesystem::path logPath_;
};

}  // namespace test
