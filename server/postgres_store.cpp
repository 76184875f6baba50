/*
 * Keeps accounts, sessions and shared creatures in PostgreSQL over a single libpq connection. The
 * constructor connects, brings the schema up to date and prepares the named statements; the
 * account, session and creature methods then send their parameters through Run and read the rows
 * from a Result. Prepared statements belong to one database session, so Prepare also records them
 * for Reconnect to make again. Failed statements surface as StoreError, thrown by Fail with the
 * connection's last message. Nothing here locks the connection, so a store serves one thread at a
 * time.
 */
#include "server/postgres_store.h"

#include <utility>
#include <vector>

#include "server/creature_queries.h"

namespace server {
namespace {

// The key of the advisory lock held while the schema is migrated.
constexpr long long migrationLock = 0x506c616e6b746f6e;

// Entry n takes the schema from version n to n + 1. A database at version 1 never runs entry 0
// again, so a change to the schema is a new entry at the end, not an edit.
constexpr const char* migrations[] = {
    "CREATE TABLE accounts ("
    " id SERIAL PRIMARY KEY,"
    " email TEXT NOT NULL, email_key TEXT NOT NULL UNIQUE, nick TEXT NOT NULL,"
    " password_hash TEXT NOT NULL, birth_date TEXT NOT NULL,"
    " created BIGINT NOT NULL, last_login BIGINT);"
    "CREATE TABLE sessions ("
    " token_digest TEXT PRIMARY KEY, account_id INTEGER NOT NULL REFERENCES accounts(id), created BIGINT NOT NULL);"
    "CREATE INDEX sessions_account ON sessions(account_id);"
    "CREATE TABLE creatures ("
    " id TEXT COLLATE \"C\" PRIMARY KEY, author INTEGER NOT NULL REFERENCES accounts(id), data TEXT NOT NULL,"
    " created BIGINT NOT NULL, updated BIGINT NOT NULL);"
    "CREATE INDEX creatures_created ON creatures(created, id);"
    "CREATE INDEX creatures_updated ON creatures(updated, id);",
};

// Name i belongs to the query CreaturesQuery(i, ...) builds, and CreaturesQueryIndex picks by the
// same i. A larger creaturesQueryCount needs more names, or the added slots are null.
const char* creaturesStatements[creaturesQueryCount] = {"creatures0", "creatures1", "creatures2", "creatures3"};

}  // namespace

// Owns one PGresult.
class PostgresStore::Result {
public:
    // May be given null, which libpq returns when memory runs out: PQclear ignores it and
    // PQresultStatus reports it as a fatal error.
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    Result(Result&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    // The old result moves into the other object and is cleared with it, as when Run assigns its
    // second try over the first.
    Result& operator=(Result&& other) noexcept {
        std::swap(result_, other.result_);
        return *this;
    }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    const PGresult* Get() const { return result_; }
    int Rows() const { return PQntuples(result_); }
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column)));
    }
    // Run asks for text results, so numbers arrive as digits. A NULL column would read as empty
    // text and make stoll throw.
    long long Int(int row, int column) const { return std::stoll(PQgetvalue(result_, row, column)); }

private:
    PGresult* result_;
};

PostgresStore::PostgresStore(const std::string& url) {
    connection_ = PQconnectdb(url.c_str());
    if (!connection_ || PQstatus(connection_) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it. A
        // failed connect still returns an object to free; null means there was no memory for one.
        const std::string message = connection_ ? PQerrorMessage(connection_) : "out of memory";
        PQfinish(connection_);
        throw StoreError("postgresql: cannot connect to '" + RedactUrl(url) + "': " + message);
    }
    // The destructor does not run for an object whose constructor throws, so the catch below
    // closes the connection itself.
    try {
        Execute("SET client_min_messages = warning");
        // Comes before the statements, because the server checks the tables and columns they name
        // when it prepares them.
        Migrate();
        // The unique email_key decides between two sign-ups at once: the loser gets no row back
        // instead of an error, and CreateAccount turns that into nullopt.
        Prepare("insertAccount",
                "INSERT INTO accounts (email, email_key, nick, password_hash, birth_date, created) VALUES ($1, $2, $3, $4, $5, $6)"
                " ON CONFLICT (email_key) DO NOTHING RETURNING id");
        Prepare("findAccount", "SELECT id, email, nick, password_hash, birth_date FROM accounts WHERE email_key = $1");
        Prepare("setPassword", "UPDATE accounts SET password_hash = $1 WHERE id = $2");
        Prepare("setLastLogin", "UPDATE accounts SET last_login = $1 WHERE id = $2");
        Prepare("addSession", "INSERT INTO sessions (token_digest, account_id, created) VALUES ($1, $2, $3)");
        Prepare("sessionAccount", "SELECT account_id FROM sessions WHERE token_digest = $1");
        Prepare("removeSessions", "DELETE FROM sessions WHERE account_id = $1");
        // A new id is inserted with $4 as both times. A known id changes only data and updated,
        // and only for its own author; otherwise no row returns. xmax is 0 on a freshly inserted
        // row and not on an updated one, which tells the two apart.
        Prepare("upsertCreature",
                "INSERT INTO creatures AS c (id, author, data, created, updated) VALUES ($1, $2, $3, $4, $4)"
                " ON CONFLICT (id) DO UPDATE SET data = excluded.data, updated = excluded.updated"
                " WHERE c.author = excluded.author RETURNING (xmax = 0) AS inserted");
        // $1 is the count and $2 the number to skip, the order in which Creatures passes them.
        for (int i = 0; i < creaturesQueryCount; ++i) Prepare(creaturesStatements[i], CreaturesQuery(i, "$1", "$2"));
    } catch (...) {
        PQfinish(connection_);
        throw;
    }
}

PostgresStore::~PostgresStore() { PQfinish(connection_); }

std::optional<int> PostgresStore::CreateAccount(const NewAccount& a) {
    const std::string created = std::to_string(a.created);
    const Result r = Run("insertAccount", {a.email, a.emailKey, a.nick, a.passwordHash, a.birthDate, created});
    if (r.Rows() == 0) return std::nullopt;
    return static_cast<int>(r.Int(0, 0));
}

std::optional<Account> PostgresStore::FindAccount(std::string_view emailKey) {
    const Result r = Run("findAccount", {emailKey});
    if (r.Rows() == 0) return std::nullopt;
    return Account{static_cast<int>(r.Int(0, 0)), r.Text(0, 1), r.Text(0, 2), r.Text(0, 3), r.Text(0, 4)};
}

void PostgresStore::SetPassword(int accountId, std::string_view passwordHash) {
    // The temporary text lives until the full expression ends, so the view of it stays valid
    // throughout Run.
    Run("setPassword", {passwordHash, std::to_string(accountId)});
}

void PostgresStore::SetLastLogin(int accountId, Millis when) {
    Run("setLastLogin", {std::to_string(when), std::to_string(accountId)});
}

void PostgresStore::AddSession(int accountId, std::string_view tokenDigest, Millis created) {
    Run("addSession", {tokenDigest, std::to_string(accountId), std::to_string(created)});
}

std::optional<int> PostgresStore::SessionAccount(std::string_view tokenDigest) {
    const Result r = Run("sessionAccount", {tokenDigest});
    if (r.Rows() == 0) return std::nullopt;
    return static_cast<int>(r.Int(0, 0));
}

void PostgresStore::RemoveSessions(int accountId) { Run("removeSessions", {std::to_string(accountId)}); }

UploadResult PostgresStore::UploadCreature(std::string_view id, int author, std::string_view data, Millis now) {
    const Result r = Run("upsertCreature", {id, std::to_string(author), data, std::to_string(now)});
    if (r.Rows() == 0) return UploadResult::OwnedByAnother;
    // In text format PostgreSQL sends a boolean as "t" or "f".
    return r.Text(0, 0) == "t" ? UploadResult::Created : UploadResult::Updated;
}

std::vector<SharedCreature> PostgresStore::Creatures(SortKey key, SortOrder order, std::int64_t skip, int count) {
    const Result r = Run(creaturesStatements[CreaturesQueryIndex(key, order)], {std::to_string(count), std::to_string(skip)});
    std::vector<SharedCreature> result;
    result.reserve(static_cast<std::size_t>(r.Rows()));
    for (int row = 0; row < r.Rows(); ++row) result.push_back({r.Text(row, 0), r.Text(row, 1)});
    return result;
}

void PostgresStore::Execute(const char* sql) {
    const Result r(PQexec(connection_, sql));
    const ExecStatusType status = PQresultStatus(r.Get());
    // PQexec stops at the first failing statement and returns the last result, so one status
    // covers a migration of several statements. Tuples are accepted for the SELECT that takes the
    // lock.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(std::string("'") + sql + "'");
}

void PostgresStore::Migrate() {
    // PostgreSQL can roll back table changes too, so the migrations and the new version number
    // take effect together or not at all.
    Execute("BEGIN");
    try {
        // Servers starting together on one database take turns here: the second waits, then finds
        // the version already raised. The lock ends with the transaction, on commit and rollback
        // alike.
        Execute(("SELECT pg_advisory_xact_lock(" + std::to_string(migrationLock) + ")").c_str());
        Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        const Result read(PQexec(connection_, "SELECT version FROM schema_version"));
        if (PQresultStatus(read.Get()) != PGRES_TUPLES_OK) Fail("reading the schema version");
        int version = 0;
        if (read.Rows() == 0) {
            // The UPDATE at the end needs a row to change.
            Execute("INSERT INTO schema_version (version) VALUES (0)");
        } else {
            version = static_cast<int>(read.Int(0, 0));
        }
        constexpr int latest = static_cast<int>(std::size(migrations));
        if (version > latest)
            throw StoreError("postgresql: the database's schema version " + std::to_string(version) + " is newer than this server's");
        // A new database starts at 0 and runs every entry; one already at the latest version runs
        // none.
        for (; version < latest; ++version) Execute(migrations[version]);
        Execute(("UPDATE schema_version SET version = " + std::to_string(latest)).c_str());
        Execute("COMMIT");
    } catch (...) {
        // Sent without Execute, whose own exception would replace the one being passed on.
        PQclear(PQexec(connection_, "ROLLBACK"));
        throw;
    }
}

void PostgresStore::Prepare(const char* name, std::string sql) {
    // No parameter types are given; the server infers them from the columns.
    const Result r(PQprepare(connection_, name, sql.c_str(), 0, nullptr));
    if (PQresultStatus(r.Get()) != PGRES_COMMAND_OK) Fail("preparing '" + sql + "'");
    // Recorded only once prepared. Reconnect calls PQprepare directly, so the list does not grow
    // while it is being walked.
    prepared_.emplace_back(name, std::move(sql));
}

bool PostgresStore::Reconnect() {
    // Reopens with the same connection settings, but as a new session that knows none of the
    // prepared statements.
    PQreset(connection_);
    if (PQstatus(connection_) != CONNECTION_OK) return false;
    for (const auto& [name, sql] : prepared_) {
        const Result r(PQprepare(connection_, name, sql.c_str(), 0, nullptr));
        if (PQresultStatus(r.Get()) != PGRES_COMMAND_OK) return false;
    }
    return true;
}

PostgresStore::Result PostgresStore::Run(const char* name, std::initializer_list<std::string_view> parameters) {
    // libpq wants zero-terminated texts.
    std::vector<std::string> texts(parameters.begin(), parameters.end());
    // These pointers lead into texts, which must stay unchanged until the last try is over.
    std::vector<const char*> values;
    values.reserve(texts.size());
    for (const std::string& text : texts) values.push_back(text.c_str());
    const auto run = [&] {
        return Result(PQexecPrepared(connection_, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0));
    };
    const auto ok = [](const Result& r) {
        const ExecStatusType status = PQresultStatus(r.Get());
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    };
    // A statement refused over a working connection goes straight to Fail; only a broken
    // connection leads to a second try.
    Result r = run();
    // A connection found broken (the database restarted, or dropped an idle connection) is made
    // anew and the statement sent once more.
    if (!ok(r) && PQstatus(connection_) == CONNECTION_BAD && Reconnect()) r = run();
    if (!ok(r)) Fail(std::string("statement ") + name);
    return r;
}

// libpq keeps just the message of the latest operation, so this must be called before anything
// else uses the connection.
void PostgresStore::Fail(const std::string& what) const {
    throw StoreError("postgresql: " + what + ": " + PQerrorMessage(connection_));
}

}  // namespace server
