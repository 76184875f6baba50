// plankton-server on SQLite, stopped or killed while clients use it: an upload it answered is
// never lost, and clients connected across a restart get connection errors while it is down
// and answers again once it is back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/server/running_server.h"
#include "tests/support/server/server_client.h"

namespace {

using test::Answer;
using test::Backend;
using test::RunningServer;
using test::ServerClient;
using test::TestAccount;
using test::TestDatabase;

constexpr int uploaders = 4;
// Uploads answered, in all, before the kill.
constexpr int answeredBeforeKill = 120;

// A creature id from a generator of the thread's own.
std::string NewId(std::mt19937_64& random) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[random() % 16];
    return id;
}

bool Accepted(const Answer& answer) { return answer.status == 200 && answer.content && !answer.IsMessage(); }

// The ids of the creatures in the server's database file.
std::set<std::string> StoredIds(const TestDatabase& db) {
    std::set<std::string> ids;
    sqlite3* connection = nullptr;
    const std::string file = (db.folder() / "server.sqlite").string();
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(connection);
        sqlite3_close(connection);
        return ids;
    }
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(connection, "SELECT id FROM creatures", -1, &statement, nullptr), SQLITE_OK);
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        ids.emplace(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return ids;
}

}  // namespace

TEST(ServerFaults, KilledUnderUploadLoadLosesNoAnsweredUpload) {
    TestDatabase db(Backend::Sqlite);
    auto server = std::make_unique<RunningServer>(db);
    ASSERT_TRUE(server->ok());
    const std::string creature = test::CreatureText();

    std::vector<TestAccount> accounts;
    for (int i = 0; i < uploaders; ++i) {
        ServerClient client(server->port());
        accounts.push_back(test::MakeAccount(client, "up" + std::to_string(i) + "@example.org", "Up" + std::to_string(i)));
        ASSERT_FALSE(accounts.back().session.empty());
    }

    std::mutex mutex;
    std::condition_variable changed;
    int answered = 0, finished = 0;
    std::vector<std::vector<std::string>> acceptedIds(uploaders);
    std::vector<std::string> refusals(uploaders);
    std::vector<std::thread> threads;
    for (int i = 0; i < uploaders; ++i)
        threads.emplace_back([&, i] {
            const auto done = [&] {
                const std::lock_guard lock(mutex);
                ++finished;
                changed.notify_all();
            };
            ServerClient client(server->port());
            std::mt19937_64 random{std::random_device{}()};
            // Until the server is gone: then the request fails with a connection error.
            for (;;) {
                const std::string id = NewId(random);
                Answer answer;
                try {
                    answer = client.Upload(id, accounts[i].id, creature, accounts[i].session);
                } catch (const boost::system::system_error&) {
                    return done();
                }
                if (!Accepted(answer)) {
                    refusals[i] = answer.body;
                    return done();
                }
                acceptedIds[i].push_back(id);
                const std::lock_guard lock(mutex);
                ++answered;
                changed.notify_all();
            }
        });
    {
        // Until enough uploads were answered, or every uploader stopped early (a refusal).
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return answered >= answeredBeforeKill || finished == uploaders; });
    }
    server->Kill();
    for (std::thread& thread : threads) thread.join();
    for (const std::string& refusal : refusals) EXPECT_EQ(refusal, "") << "an upload was refused under load";

    // Started again on the same file, the server answers, and every answered upload is there.
    server = std::make_unique<RunningServer>(db);
    ASSERT_TRUE(server->ok());
    ServerClient client(server->port());
    EXPECT_TRUE(client.Download(0).content);
    const std::set<std::string> stored = StoredIds(db);
    std::size_t total = 0;
    for (const auto& ids : acceptedIds) {
        total += ids.size();
        for (const std::string& id : ids) EXPECT_TRUE(stored.contains(id)) << "answered upload " << id << " was lost";
    }
    EXPECT_GE(total, static_cast<std::size_t>(answeredBeforeKill));
}

TEST(ServerFaults, ClientsConnectedAcrossARestartGetErrorsWhileItIsDownThenAnswers) {
    struct Case {
        const char* what;
        bool kill;
    };
    for (const Case c : {Case{"stopped", false}, Case{"killed", true}}) {
        SCOPED_TRACE(c.what);
        TestDatabase db(Backend::Sqlite);
        auto server = std::make_unique<RunningServer>(db);
        ASSERT_TRUE(server->ok());
        const unsigned short port = server->port();
        ServerClient reader(port), uploader(port);
        const TestAccount account = test::MakeAccount(uploader, "ann@example.org", "Ann");
        // Both hold a kept-alive connection when the server goes.
        ASSERT_EQ(reader.Download(0).content, "1");

        if (c.kill) {
            server->Kill();
        } else {
            EXPECT_EQ(server->Stop(), 0);
        }
        // While it is down every request fails at once with a connection error, never an answer.
        EXPECT_THROW(reader.Download(0), boost::system::system_error);
        EXPECT_THROW(uploader.Upload(test::NewCreatureId(), account.id, test::CreatureText(), account.session),
                     boost::system::system_error);

        // Back on the same port and file: the same clients are answered, and the session made
        // before the restart still uploads.
        server = std::make_unique<RunningServer>(db, std::vector<std::string>{"--listen", "127.0.0.1:" + std::to_string(port)});
        ASSERT_TRUE(server->ok());
        ASSERT_EQ(server->port(), port);
        const Answer upload = uploader.Upload(test::NewCreatureId(), account.id, test::CreatureText(), account.session);
        EXPECT_TRUE(Accepted(upload)) << upload.body;
        EXPECT_EQ(reader.Download(0).content, "1Ann\t" + test::CreatureText() + "\n");
    }
}
