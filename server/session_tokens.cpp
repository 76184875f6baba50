/*
 * Makes random session tokens with libsodium, digests them for storage and checks the shape of
 * incoming ones; Make and IsWellFormed must agree on length and base64 variant.
 */
#include "server/session_tokens.h"

#include <sodium.h>

namespace server::SessionTokens {
namespace {

constexpr std::size_t tokenBytes = 32;

}  // namespace

std::string Make() {
    unsigned char bytes[tokenBytes];
    randombytes_buf(bytes, sizeof bytes);
    char text[sodium_base64_ENCODED_LEN(tokenBytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(text, sizeof text, bytes, sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // sodium_memzero is not optimised away, as a plain memset of a dying buffer could be.
    sodium_memzero(bytes, sizeof bytes);
    return text;
}

std::string Digest(std::string_view token) {
    unsigned char digest[crypto_generichash_BYTES];
    // No key is given, so equal tokens have equal digests and a stored one can be found again.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
    char hex[crypto_generichash_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

bool IsWellFormed(std::string_view token) {
    // The encoded length counts the closing zero: 44 - 1 = 43 characters.
    if (token.size() != sodium_base64_ENCODED_LEN(tokenBytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING) - 1) return false;
    for (const char c : token) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace server::SessionTokens
