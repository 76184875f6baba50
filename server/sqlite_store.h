#pragma once
// The SQLite backend: one file in WAL mode, so that the server's worker threads (one connection
// each) read while another writes; a busy writer is waited for, not failed.

#include <sqlite3.h>

#include <string>

#include "server/store.h"

namespace server {

class SqliteStore : public Store {
public:
    // Opens (creating when missing) the file and brings its schema up to date.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<int> CreateAccount(const NewAccount& account) override;
    std::optional<Account> FindAccount(std::string_view emailKey) override;
    void SetPassword(int accountId, std::string_view passwordHash) override;
    void SetLastLogin(int accountId, Millis when) override;
    void AddSession(int accountId, std::string_view tokenDigest, Millis created) override;
    std::optional<int> SessionAccount(std::string_view tokenDigest) override;
    void RemoveSessions(int accountId) override;
    UploadResult UploadCreature(std::string_view id, int author, std::string_view data, Millis now) override;
    std::vector<SharedCreature> Creatures(SortKey key, SortOrder order, std::int64_t skip, int count) override;
    // SQLite's data version (which moves with every commit of another connection) and this
    // connection's own count of writes.
    std::optional<std::uint64_t> ChangeCounter() override;

private:
    // A prepared statement, reset and unbound after each use.
    class Statement;
    // Runs a writing statement to its end. The threads of one process write one at a time
    // here rather than through SQLite's busy waits, whose growing sleeps would make the slowest
    // writes wait hundreds of milliseconds.
    void Write(Statement& statement);

    void Open();
    void Close();
    void Execute(const char* sql);
    void Migrate();
    sqlite3_stmt* Prepare(const char* sql);
    [[noreturn]] void Fail(const std::string& what) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insertAccount_ = nullptr;
    sqlite3_stmt* findAccount_ = nullptr;
    sqlite3_stmt* setPassword_ = nullptr;
    sqlite3_stmt* setLastLogin_ = nullptr;
    sqlite3_stmt* addSession_ = nullptr;
    sqlite3_stmt* sessionAccount_ = nullptr;
    sqlite3_stmt* removeSessions_ = nullptr;
    sqlite3_stmt* upsertCreature_ = nullptr;
    // One statement per sort key and order, in SortKey x SortOrder order.
    sqlite3_stmt* creatures_[4] = {};
    sqlite3_stmt* dataVersion_ = nullptr;
    std::uint32_t writes_ = 0;
};

}  // namespace server
