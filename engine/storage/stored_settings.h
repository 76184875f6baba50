#pragma once
// StoredSettings: a persistent key-value store of 32-bit integers and strings in one SQLite
// table. A key holds one value; setting an integer replaces a string under the same key and the
// reverse. Every write is its own durable transaction, so a crash never loses a finished write.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/storage/files.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store cannot be opened, read or written; the message names its file and says why. It is a
// FileError like any other file that cannot be written: a save that writes a file and then the
// store (a creature's file, then its listing) fails with one kind of error whichever write the
// full disk stops.
class StorageError : public FileError {
public:
    using FileError::FileError;
};

// A stored string longer than its reader takes.
class StoredValueTooLargeError : public StorageError {
public:
    using StorageError::StorageError;
};

class StoredSettings {
public:
    // Opens (creating if needed) the store in that file; its folder is created too.
    explicit StoredSettings(const std::filesystem::path& file);
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;
    ~StoredSettings();

    // --- values ---
    // The integer under the key; none when the key is absent or holds a string.
    std::optional<int> GetInt(std::string_view key) const;
    // The string under the key; none when the key is absent or holds an integer.
    // StoredValueTooLargeError when it is longer than maxBytes (nothing of it is copied).
    std::optional<std::string> GetString(std::string_view key, std::size_t maxBytes = std::numeric_limits<std::size_t>::max()) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& file() const { return file_; }

    // --- the game's store ---
    // "settings.sqlite" in the persistent data folder, opened on first use.
    static StoredSettings& Shared();
    // Closes the shared store; the next Shared() opens it again (in the current data folder).
    static void CloseShared();

private:
    sqlite3_stmt* Prepare(const char* sql) const;
    [[noreturn]] void Fail(const char* what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace engine
