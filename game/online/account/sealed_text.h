#pragma once
// SealedText: a short text encrypted and authenticated with AES-256-GCM under a 256-bit key,
// written as printable text: "gcm1:" and the hex digits of a fresh 12-byte nonce, the cipher
// text and the 16-byte tag. Opening fails (none) for a wrong key or any changed character.

#include <optional>
#include <span>
#include <vector>
#include <string>
#include <string_view>

#include "game/online/account/account_key.h"

namespace Common::Account {

struct SealedText {
    static constexpr std::string_view prefix = "gcm1:";

    static std::string Seal(const AccountKey::Key& key, std::string_view plain);
    static std::optional<std::string> Open(const AccountKey::Key& key, std::string_view sealed);
    static bool IsSealed(std::string_view text) { return text.starts_with(prefix); }

    // Lowercase hex digits of bytes, and back (none for anything but pairs of them).
    static std::string Hex(std::span<const unsigned char> bytes);
    static std::optional<std::vector<unsigned char>> Bytes(std::string_view hex);
};

}  // namespace Common::Account
