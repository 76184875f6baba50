/*
 * Finds, creates and deletes the 32-byte account key in one of two stores, the Secret Service
 * through libsecret or a private file. Both hold the key as 64 hex digits, converted by Hex and
 * FromHex. Find asks the Secret Service when that is the active backend and then the file;
 * GetOrCreate draws random bytes when neither has a key, and writes them to the file if the Secret
 * Service does not take them. The key is not cached here, so each call reads the stores again.
 */
#include "game/online/account/account_key.h"

#include <fcntl.h>
#include <libsecret/secret.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/stored_settings.h"
#include "game/online/account/sealed_text.h"

namespace Common::Account {

namespace {

const SecretSchema* Schema() {
    // The entry with a null name ends the attribute list. Lookup, store and clear must pass the
    // same schema and purpose, or they would not meet the same item.
    static const SecretSchema schema = {"org.plankton.AccountKey",
                                        SECRET_SCHEMA_NONE,
                                        {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}
constexpr const char* purpose = "plumeaccount";

std::string Hex(const AccountKey::Key& key) { return SealedText::Hex(key); }

// Gives none unless the text decodes to exactly 32 bytes, so a damaged stored key counts as no
// key.
std::optional<AccountKey::Key> FromHex(std::string_view text) {
    const std::optional<std::vector<unsigned char>> bytes = SealedText::Bytes(text);
    AccountKey::Key key{};
    if (!bytes || bytes->size() != key.size()) return std::nullopt;
    std::copy(bytes->begin(), bytes->end(), key.begin());
    return key;
}

// --- the Secret Service ---

std::optional<AccountKey::Key> FindInSecretService() {
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "purpose", purpose, nullptr);
    if (error) {
        engine::Log::Warning(std::string("account key: the Secret Service cannot be read: ") + error->message);
        g_error_free(error);
        return std::nullopt;
    }
    // No error and no secret: the service answered but holds no such item.
    if (!secret) return std::nullopt;
    std::optional<AccountKey::Key> key = FromHex(secret);
    secret_password_free(secret);
    return key;
}

bool StoreInSecretService(const AccountKey::Key& key) {
    GError* error = nullptr;
    const std::string hex = Hex(key);
    const gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "Plankton remembered sign-in key",
                                                       hex.c_str(), nullptr, &error, "purpose", purpose, nullptr);
    if (error) {
        engine::Log::Warning(std::string("account key: the Secret Service cannot store it: ") + error->message);
        g_error_free(error);
        return false;
    }
    return stored;
}

void DeleteFromSecretService() {
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "purpose", purpose, nullptr);
    if (error) g_error_free(error);
}

// --- the key file ---

std::optional<AccountKey::Key> FindInFile() {
    const std::filesystem::path path = AccountKey::FilePath();
    // O_NOFOLLOW refuses a symbolic link as the last part of the path. The checks below use fstat
    // on the open descriptor, so they concern the very file that is then read.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    char text[65] = {};
    ssize_t n = -1;
    // A key file that others may read is no secret any more: it is not used.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0)
        n = read(fd, text, 64);
    close(fd);
    // Two hex digits for each of the 32 bytes; a shorter file gives no key.
    if (n != 64) return std::nullopt;
    return FromHex(std::string_view(text, 64));
}

// Writes a temporary file beside the target and renames it into place, so a reader sees either the
// old file or the complete new one. Throws when the file cannot be written or renamed.
void StoreInFile(const AccountKey::Key& key) {
    const std::filesystem::path path = AccountKey::FilePath();
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path temporary = path.string() + ".new";
    // A leftover from an interrupted run would make the O_EXCL open fail.
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::runtime_error("cannot write the account key file " + temporary.string());
    const std::string hex = Hex(key);
    // The data is flushed before the rename, so the final name does not come to stand for
    // unwritten contents.
    const bool written = write(fd, hex.data(), hex.size()) == static_cast<ssize_t>(hex.size()) && fsync(fd) == 0;
    close(fd);
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        throw std::runtime_error("cannot write the account key file " + path.string());
    }
}

}  // namespace

std::filesystem::path AccountKey::FilePath() {
    return engine::StoredSettings::Shared().file().parent_path() / "plumeaccount.key";
}

AccountKey::Backend AccountKey::ActiveBackend() {
    if (backend_ != Backend::Automatic) return backend_;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An empty variable counts as unset.
    return bus && *bus ? Backend::SecretService : Backend::File;
}

std::optional<AccountKey::Key> AccountKey::Find() {
    if (ActiveBackend() == Backend::SecretService) {
        if (std::optional<Key> key = FindInSecretService()) return key;
    }
    // Reached with the Secret Service active too, because GetOrCreate may have fallen back to the
    // file.
    return FindInFile();
}

AccountKey::Key AccountKey::GetOrCreate() {
    if (std::optional<Key> key = Find()) return *key;
    Key key{};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) throw std::runtime_error("no random bytes for the account key");
    // A session bus without a Secret Service (no keyring running) falls back to the file.
    if (ActiveBackend() != Backend::SecretService || !StoreInSecretService(key)) StoreInFile(key);
    return key;
}

void AccountKey::Delete() {
    if (ActiveBackend() == Backend::SecretService) DeleteFromSecretService();
    std::error_code ignored;
    // Removed whichever backend is active, since a fallback may have left the key there; the error
    // code keeps a failed removal from throwing.
    std::filesystem::remove(FilePath(), ignored);
}

}  // namespace Common::Account
