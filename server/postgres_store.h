#pragma once
// The PostgreSQL backend (libpq), for several server processes sharing one database: nothing a
// player does is kept in one process only. Statements are prepared by name on the connection.

#include <libpq-fe.h>

#include <string>
#include <utility>
#include <vector>

#include "server/store.h"

namespace server {

class PostgresStore : public Store {
public:
    // Connects to the URL and brings the schema up to date (under an advisory lock, so that
    // servers starting together migrate one after the other). A connection that breaks later
    // (the database restarted) is made anew at the next statement.
    explicit PostgresStore(const std::string& url);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    std::optional<int> CreateAccount(const NewAccount& account) override;
    std::optional<Account> FindAccount(std::string_view emailKey) override;
    void SetPassword(int accountId, std::string_view passwordHash) override;
    void SetLastLogin(int accountId, Millis when) override;
    void AddSession(int accountId, std::string_view tokenDigest, Millis created) override;
    std::optional<int> SessionAccount(std::string_view tokenDigest) override;
    void RemoveSessions(int accountId) override;
    UploadResult UploadCreature(std::string_view id, int author, std::string_view data, Millis now) override;
    std::vector<SharedCreature> Creatures(SortKey key, SortOrder order, std::int64_t skip, int count) override;

private:
    class Result;

    void Execute(const char* sql);
    void Migrate();
    void Prepare(const char* name, std::string sql);
    // Reconnects a broken connection and prepares the statements again; false when it is
    // still broken.
    bool Reconnect();
    // Runs a prepared statement with text parameters.
    Result Run(const char* name, std::initializer_list<std::string_view> parameters);
    [[noreturn]] void Fail(const std::string& what) const;

    PGconn* connection_ = nullptr;
    std::vector<std::pair<const char*, std::string>> prepared_;
};

}  // namespace server
