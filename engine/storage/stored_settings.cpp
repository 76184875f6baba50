/*
 * Stores settings through three SQLite statements that are prepared once when the store opens and
 * reused by the calls on single keys. Such a call binds its key, steps the statement once and
 * leaves the reset to a scope guard. Errors from SQLite are turned into StorageError by Fail. The
 * shared store sits in a slot that is filled on first use and can be emptied again.
 */
#include "engine/storage/stored_settings.h"

#include <memory>
#include <sqlite3.h>

#include "engine/storage/folders.h"

namespace engine {

namespace {

std::unique_ptr<StoredSettings>& SharedSlot() {
    static std::unique_ptr<StoredSettings> shared;
    return shared;
}

// Resets a statement when the scope ends, whatever happens in between.
struct Statement {
    sqlite3_stmt* s;
    ~Statement() {
        // A read that stopped on a row would otherwise keep its read transaction open. Resetting
        // keeps the bound values, so they are cleared separately.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

void BindKey(sqlite3_stmt* s, std::string_view key) {
    // The length is passed because a string_view need not end in a zero; SQLITE_TRANSIENT makes
    // SQLite take its own copy.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

StoredSettings::StoredSettings(const std::filesystem::path& file) : file_(file) {
    std::error_code ec;
    // An error here is not reported by itself: without the folder, the open below fails and gives
    // the reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed. It is null only when SQLite could not allocate it.
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("cannot open the stored settings " + file.string() + ": " + reason);
    }
    // A statement that meets another connection's lock retries for up to 2000 ms before it fails
    // as busy.
    sqlite3_busy_timeout(db_, 2000);
    // Write-ahead logging with full synchronisation: a committed write survives a crash or a
    // power cut, and a write costs one sync of the log.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";
    char* error = nullptr;
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before being freed.
        const std::string reason = error ? error : "unknown error";
        sqlite3_free(error);
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("cannot prepare the stored settings " + file.string() + ": " + reason);
    }
    try {
        get_ = Prepare("SELECT value FROM settings WHERE key = ?1");
        set_ = Prepare("INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        delete_ = Prepare("DELETE FROM settings WHERE key = ?1");
    } catch (...) {
        // The destructor does not run when the constructor throws, so the cleanup is repeated
        // here. Statements not yet prepared are null, which sqlite3_finalize accepts.
        for (sqlite3_stmt* s : {get_, set_, delete_}) sqlite3_finalize(s);
        sqlite3_close(db_);
        throw;
    }
}

StoredSettings::~StoredSettings() {
    // Statements go first, since sqlite3_close refuses to close a connection that still has some.
    for (sqlite3_stmt* s : {get_, set_, delete_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

sqlite3_stmt* StoredSettings::Prepare(const char* sql) const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) Fail("prepare a statement");
    return s;
}

void StoredSettings::Fail(const char* what) const {
    // The text is built before unwinding reaches the caller's Statement guard, so it describes the
    // step that failed.
    throw StorageError(std::string("the stored settings ") + file_.string() + " cannot " + what + ": " + sqlite3_errmsg(db_));
}

std::optional<int> StoredSettings::GetInt(std::string_view key) const {
    Statement s{get_};
    BindKey(get_, key);
    const int rc = sqlite3_step(get_);
    // The key is the primary key, so one step settles it: a row, or done when the key is absent.
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) Fail("be read");
    // The value column declares no type and keeps what was bound: after SetString with "5", GetInt
    // finds text and returns none.
    if (sqlite3_column_type(get_, 0) != SQLITE_INTEGER) return std::nullopt;
    return static_cast<int>(sqlite3_column_int64(get_, 0));
}

std::optional<std::string> StoredSettings::GetString(std::string_view key, std::size_t maxBytes) const {
    Statement s{get_};
    BindKey(get_, key);
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) Fail("be read");
    if (sqlite3_column_type(get_, 0) != SQLITE_TEXT) return std::nullopt;
    // The text is fetched before its size, so that the byte count belongs to this UTF-8 form. The
    // pointer holds only until the reset, hence the copy in the return.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(get_, 0));
    if (size > maxBytes)
        throw StoredValueTooLargeError("the stored setting '" + std::string(key) + "' holds " +
                                       std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " its reader takes");
    return std::string(text, size);
}

void StoredSettings::SetInt(std::string_view key, int value) {
    Statement s{set_};
    BindKey(set_, key);
    sqlite3_bind_int64(set_, 2, value);
    if (sqlite3_step(set_) != SQLITE_DONE) Fail("be written");
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    Statement s{set_};
    BindKey(set_, key);
    sqlite3_bind_text(set_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(set_) != SQLITE_DONE) Fail("be written");
}

bool StoredSettings::HasKey(std::string_view key) const {
    Statement s{get_};
    BindKey(get_, key);
    const int rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("be read");
    // A key counts as present whichever type its value has.
    return rc == SQLITE_ROW;
}

void StoredSettings::DeleteKey(std::string_view key) {
    Statement s{delete_};
    BindKey(delete_, key);
    // Deleting an absent key also ends in SQLITE_DONE, so it is no error.
    if (sqlite3_step(delete_) != SQLITE_DONE) Fail("be written");
}

void StoredSettings::DeleteAll() {
    if (sqlite3_exec(db_, "DELETE FROM settings", nullptr, nullptr, nullptr) != SQLITE_OK) Fail("be cleared");
}

StoredSettings& StoredSettings::Shared() {
    auto& slot = SharedSlot();
    // If opening throws, the slot stays empty and the next call tries again.
    if (!slot) slot = std::make_unique<StoredSettings>(Folders::PersistentData() / "settings.sqlite");
    return *slot;
}

// This destroys the store, so references from Shared() must not be used afterwards; with an empty
// slot it does nothing.
void StoredSettings::CloseShared() { SharedSlot().reset(); }

}  // namespace engine
