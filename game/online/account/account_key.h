#pragma once
// AccountKey: the 256-bit key that the remembered sign-in is encrypted under, kept in the
// platform's secure key store: the Secret Service (libsecret) when a session bus offers one,
// otherwise a key file beside the stored settings that only the user can read (mode 0600).
// The key exists exactly while an account is remembered: it is made on the first save and
// deleted with the remembered sign-in.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace Common::Account {

class AccountKey {
public:
    using Key = std::array<std::uint8_t, 32>;
    enum class Backend { Automatic, SecretService, File };

    // The stored key, or none.
    static std::optional<Key> Find();
    // The stored key, made and stored now when there is none.
    static Key GetOrCreate();
    static void Delete();

    // Where the key lives; Automatic picks the Secret Service when a session bus is set.
    static void SetBackend(Backend backend) { backend_ = backend; }
    static Backend ActiveBackend();
    // The key file: "plumeaccount.key" in the stored settings' folder.
    static std::filesystem::path FilePath();

private:
    static inline Backend backend_ = Backend::Automatic;
};

}  // namespace Common::Account
