#pragma once
// The server's storage: accounts, their sessions and the shared creatures, behind one interface
// with a SQLite and a PostgreSQL backend. One Store is one database connection, used by one
// thread at a time; every worker thread of the server opens its own. Every statement is
// prepared once with bound parameters: nothing from a request is ever part of an SQL text.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// A database that cannot be opened, migrated or queried; the message names the backend and
// the statement or step that failed.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Milliseconds since the Unix epoch.
using Millis = std::int64_t;

struct Account {
    int id = 0;
    std::string email;
    std::string nick;
    std::string passwordHash;
    std::string birthDate;
};

struct NewAccount {
    std::string email;
    // The e-mail in lower case: the key that makes addresses unique regardless of case.
    std::string emailKey;
    std::string nick;
    std::string passwordHash;
    std::string birthDate;
    Millis created = 0;
};

enum class SortKey { Created, Updated };
enum class SortOrder { Ascending, Descending };

struct SharedCreature {
    // The author's nick.
    std::string author;
    std::string data;
};

enum class UploadResult { Created, Updated, OwnedByAnother };

class Store {
public:
    virtual ~Store() = default;

    // --- accounts ---
    // The new account's id, or none when an account with that e-mail key exists.
    virtual std::optional<int> CreateAccount(const NewAccount& account) = 0;
    virtual std::optional<Account> FindAccount(std::string_view emailKey) = 0;
    virtual void SetPassword(int accountId, std::string_view passwordHash) = 0;
    virtual void SetLastLogin(int accountId, Millis when) = 0;

    // --- sessions (only a digest of each token is stored) ---
    virtual void AddSession(int accountId, std::string_view tokenDigest, Millis created) = 0;
    // The account the session belongs to, or none.
    virtual std::optional<int> SessionAccount(std::string_view tokenDigest) = 0;
    virtual void RemoveSessions(int accountId) = 0;

    // --- creatures ---
    // Stores a new creature, or replaces the data of one the same author uploaded before (its
    // "updated" date becomes `now`, "created" stays); a creature of another author is left alone.
    virtual UploadResult UploadCreature(std::string_view id, int author, std::string_view data, Millis now) = 0;
    // Up to `count` creatures from `skip` on, in the given order, ties broken by creature id in
    // the same direction, so that pages never repeat or skip a creature.
    virtual std::vector<SharedCreature> Creatures(SortKey key, SortOrder order, std::int64_t skip, int count) = 0;
    // A number that changes whenever anything in the database may have changed, by any
    // connection of any process, cheap enough to ask before every download; none when the
    // backend has no such number (downloads are then always read afresh).
    virtual std::optional<std::uint64_t> ChangeCounter() { return std::nullopt; }
};

// Opens a database by URL and creates or migrates its schema: "sqlite:PATH" or
// "postgresql://..." (also "postgres://..."). Anything else is a StoreError.
std::unique_ptr<Store> OpenStore(const std::string& url);

// The URL with any password replaced by "***", for messages and logs.
std::string RedactUrl(std::string_view url);

}  // namespace server
