/*
 * Keeps accounts, sessions and creatures in SQLite through one connection per store, with
 * statements prepared once and reused. Opening sets the connection's options, migrates the schema
 * and only then prepares, since the statements name tables that the migrations create. A store
 * method borrows its statement through a Statement guard, binds the parameters in order, steps,
 * and copies the columns out before the guard resets it. Methods that change data also hold a
 * process-wide mutex while stepping and raise writes_, which ChangeCounter combines with SQLite's
 * own version number. SQLite failures surface as StoreError.
 */
#include "server/sqlite_store.h"

#include <mutex>

#include "server/creature_queries.h"

namespace server {
namespace {

// How long a connection waits for another one's write before it fails.
constexpr int busyTimeoutMs = 10000;

// Shared by all stores of the process, each with its own connection. Writers in other processes
// are not covered by it; for those the busy timeout applies.
std::mutex writeMutex;

// SQLite's memory statistics take one process-wide lock on every allocation; the server's
// threads would queue on it.
const bool memoryStatisticsOff = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();

// Each entry brings the schema from its index to the next version; applied in one transaction.
constexpr const char* migrations[] = {
    "CREATE TABLE accounts ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " email TEXT NOT NULL, email_key TEXT NOT NULL UNIQUE, nick TEXT NOT NULL,"
    " password_hash TEXT NOT NULL, birth_date TEXT NOT NULL,"
    " created INTEGER NOT NULL, last_login INTEGER);"
    "CREATE TABLE sessions ("
    " token_digest TEXT PRIMARY KEY, account_id INTEGER NOT NULL REFERENCES accounts(id), created INTEGER NOT NULL);"
    "CREATE INDEX sessions_account ON sessions(account_id);"
    "CREATE TABLE creatures ("
    " id TEXT PRIMARY KEY, author INTEGER NOT NULL REFERENCES accounts(id), data TEXT NOT NULL,"
    " created INTEGER NOT NULL, updated INTEGER NOT NULL);"
    "CREATE INDEX creatures_created ON creatures(created, id);"
    "CREATE INDEX creatures_updated ON creatures(updated, id);",
};

}  // namespace

// Resets and unbinds its statement when it goes out of scope.
class SqliteStore::Statement {
public:
    Statement(const SqliteStore& store, sqlite3_stmt* statement) : store_(store), statement_(statement) {}
    ~Statement() {
        // The reset also ends the read of a query left at its first row, which would otherwise
        // hold its snapshot open. Its return code only repeats a failure that Step has already
        // reported.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(std::string_view text) {
        // SQLite numbers parameters from 1, hence the increment before use; chained calls must
        // follow the order of the placeholders. SQLITE_TRANSIENT makes SQLite copy the text, so
        // the caller's view need not outlive the call.
        Check(sqlite3_bind_text(statement_, ++index_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(std::int64_t value) {
        Check(sqlite3_bind_int64(statement_, ++index_, value));
        return *this;
    }
    // True while a row is there.
    bool Step() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // Reached for any other code, including a lock still held by another connection when the
        // busy timeout runs out.
        store_.Fail(std::string("step of '") + sqlite3_sql(statement_) + "'");
    }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        // The byte count is asked for after the text, as it refers to the converted form, and it
        // keeps any zero bytes inside. A NULL column reads as an empty string.
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    void Check(int rc) const {
        if (rc != SQLITE_OK) store_.Fail(std::string("binding of '") + sqlite3_sql(statement_) + "'");
    }

    const SqliteStore& store_;
    sqlite3_stmt* statement_;
    int index_ = 0;
};

SqliteStore::SqliteStore(const std::string& path) {
    (void)memoryStatisticsOff;
    if (path.empty()) throw StoreError("sqlite: the database URL names no file");
    // NOMUTEX leaves out SQLite's lock on the connection, so one store must not be used by two
    // threads at once.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and has to be
        // closed; the message is copied first.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("sqlite: cannot open '" + path + "': " + message);
    }
    try {
        Open();
    } catch (...) {
        // The destructor does not run when a constructor throws, so whatever Open had prepared is
        // released here.
        Close();
        throw;
    }
}

void SqliteStore::Open() {
    // Set first, so that the statements below already wait for other connections.
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    Execute("PRAGMA foreign_keys=ON");
    Migrate();

    // A taken email_key inserts nothing and returns no row, which CreateAccount reports as
    // nullopt. The check and the insert are one statement, so two sign-ups cannot both pass.
    insertAccount_ = Prepare(
        "INSERT INTO accounts (email, email_key, nick, password_hash, birth_date, created) VALUES (?, ?, ?, ?, ?, ?)"
        " ON CONFLICT(email_key) DO NOTHING RETURNING id");
    findAccount_ = Prepare("SELECT id, email, nick, password_hash, birth_date FROM accounts WHERE email_key = ?");
    setPassword_ = Prepare("UPDATE accounts SET password_hash = ? WHERE id = ?");
    setLastLogin_ = Prepare("UPDATE accounts SET last_login = ? WHERE id = ?");
    addSession_ = Prepare("INSERT INTO sessions (token_digest, account_id, created) VALUES (?, ?, ?)");
    sessionAccount_ = Prepare("SELECT account_id FROM sessions WHERE token_digest = ?");
    removeSessions_ = Prepare("DELETE FROM sessions WHERE account_id = ?");
    // ?4 fills both times of a new row. A later upload by the same author replaces data and
    // updated but keeps created: made at 1000 and sent again at 5000, the row returns 1000 = 5000,
    // that is 0, for Updated. Another author's row fails the WHERE and returns nothing.
    upsertCreature_ = Prepare(
        "INSERT INTO creatures (id, author, data, created, updated) VALUES (?1, ?2, ?3, ?4, ?4)"
        " ON CONFLICT(id) DO UPDATE SET data = excluded.data, updated = excluded.updated"
        " WHERE creatures.author = excluded.author RETURNING created = updated");
    for (int i = 0; i < creaturesQueryCount; ++i) creatures_[i] = Prepare(CreaturesQuery(i, "?", "?").c_str());
    dataVersion_ = Prepare("PRAGMA data_version");
}

SqliteStore::~SqliteStore() { Close(); }

void SqliteStore::Close() {
    // Statements go before the connection, because sqlite3_close refuses while any remain.
    // Finalizing a null pointer does nothing, so this also works after an Open that stopped
    // halfway.
    for (sqlite3_stmt* statement : {insertAccount_, findAccount_, setPassword_, setLastLogin_, addSession_,
                                    sessionAccount_, removeSessions_, upsertCreature_, dataVersion_})
        sqlite3_finalize(statement);
    for (sqlite3_stmt* statement : creatures_) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

std::optional<int> SqliteStore::CreateAccount(const NewAccount& account) {
    Statement s(*this, insertAccount_);
    s.Bind(account.email).Bind(account.emailKey).Bind(account.nick).Bind(account.passwordHash).Bind(account.birthDate).Bind(account.created);
    const std::lock_guard lock(writeMutex);
    // Counted before the step, so a conflict or a failure moves the counter too: it may signal a
    // change that did not happen.
    ++writes_;
    if (!s.Step()) return std::nullopt;
    const int id = static_cast<int>(s.Int(0));
    // Runs the statement to its end while the lock is held, because the automatic commit comes
    // only when a RETURNING statement has finished.
    while (s.Step()) {
    }
    return id;
}

std::optional<Account> SqliteStore::FindAccount(std::string_view emailKey) {
    Statement s(*this, findAccount_);
    s.Bind(emailKey);
    if (!s.Step()) return std::nullopt;
    return Account{static_cast<int>(s.Int(0)), s.Text(1), s.Text(2), s.Text(3), s.Text(4)};
}

void SqliteStore::SetPassword(int accountId, std::string_view passwordHash) {
    Statement s(*this, setPassword_);
    s.Bind(passwordHash).Bind(accountId);
    Write(s);
}

void SqliteStore::SetLastLogin(int accountId, Millis when) {
    Statement s(*this, setLastLogin_);
    s.Bind(when).Bind(accountId);
    Write(s);
}

void SqliteStore::AddSession(int accountId, std::string_view tokenDigest, Millis created) {
    Statement s(*this, addSession_);
    s.Bind(tokenDigest).Bind(accountId).Bind(created);
    Write(s);
}

std::optional<int> SqliteStore::SessionAccount(std::string_view tokenDigest) {
    Statement s(*this, sessionAccount_);
    s.Bind(tokenDigest);
    if (!s.Step()) return std::nullopt;
    return static_cast<int>(s.Int(0));
}

void SqliteStore::RemoveSessions(int accountId) {
    Statement s(*this, removeSessions_);
    s.Bind(accountId);
    Write(s);
}

UploadResult SqliteStore::UploadCreature(std::string_view id, int author, std::string_view data, Millis now) {
    Statement s(*this, upsertCreature_);
    s.Bind(id).Bind(author).Bind(data).Bind(now);
    const std::lock_guard lock(writeMutex);
    ++writes_;
    // No row means that the id exists under a different author; nothing was changed.
    if (!s.Step()) return UploadResult::OwnedByAnother;
    const bool fresh = s.Int(0) != 0;
    while (s.Step()) {
    }
    return fresh ? UploadResult::Created : UploadResult::Updated;
}

std::vector<SharedCreature> SqliteStore::Creatures(SortKey key, SortOrder order, std::int64_t skip, int count) {
    Statement s(*this, creatures_[CreaturesQueryIndex(key, order)]);
    // The limit is bound first, then the offset.
    s.Bind(count).Bind(skip);
    std::vector<SharedCreature> result;
    while (s.Step()) result.push_back({s.Text(0), s.Text(1)});
    return result;
}

std::optional<std::uint64_t> SqliteStore::ChangeCounter() {
    Statement s(*this, dataVersion_);
    const std::uint64_t version = s.Step() ? static_cast<std::uint64_t>(s.Int(0)) : 0;
    // The data version does not move for this connection's own commits, so writes_ fills the low
    // 32 bits: version 3 with 5 writes gives 12884901893. Values are comparable only within one
    // store, as SQLite's number has meaning only on its own connection.
    return version << 32 | writes_;
}

void SqliteStore::Write(Statement& statement) {
    const std::lock_guard lock(writeMutex);
    ++writes_;
    // An UPDATE, INSERT or DELETE without RETURNING yields no rows, so the first Step completes
    // it. An id that matches nothing is not an error.
    while (statement.Step()) {
    }
}

void SqliteStore::Execute(const char* sql) {
    // sqlite3_exec runs each statement in the text, which the migrations need, as one entry holds
    // several.
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(std::string("'") + sql + "'");
}

void SqliteStore::Migrate() {
    // An immediate transaction: two servers starting on one file migrate one after the other.
    Execute("BEGIN IMMEDIATE");
    // BEGIN stays outside the try: if it fails, there is no transaction to roll back.
    try {
        Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        sqlite3_stmt* read = Prepare("SELECT version FROM schema_version");
        // -1 stands for an empty table, as in a new file.
        int version = -1;
        {
            // The inner block makes the guard reset the statement before it is finalized; the
            // other way round it would touch freed memory.
            Statement s(*this, read);
            if (s.Step()) version = static_cast<int>(s.Int(0));
        }
        sqlite3_finalize(read);
        if (version < 0) {
            Execute("INSERT INTO schema_version (version) VALUES (0)");
            version = 0;
        }
        constexpr int latest = static_cast<int>(std::size(migrations));
        if (version > latest) throw StoreError("sqlite: the database's schema version " + std::to_string(version) + " is newer than this server's");
        // With one migration, a new file goes from 0 to 1 by running entry 0, and a file already
        // at 1 runs none. Released entries must keep their place, since the stored version is the
        // index of the next one to run.
        for (; version < latest; ++version) Execute(migrations[version]);
        Execute(("UPDATE schema_version SET version = " + std::to_string(latest)).c_str());
        Execute("COMMIT");
    } catch (...) {
        // Called directly rather than through Execute, so that a failing rollback cannot replace
        // the original exception.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

sqlite3_stmt* SqliteStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused for long.
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        Fail(std::string("preparing '") + sql + "'");
    return statement;
}

// sqlite3_errmsg describes the connection's latest call, so Fail must come before any other SQLite
// call, the guard's reset included.
void SqliteStore::Fail(const std::string& what) const { throw StoreError("sqlite: " + what + ": " + sqlite3_errmsg(db_)); }

}  // namespace server
