/*
 * Turns a short text into printable sealed text and back with OpenSSL's AES-256-GCM. Seal lays out
 * nonce, cipher text and tag in one buffer and writes it as the prefix plus hex; Open decodes that
 * and finds each part by its fixed size from either end. Seal throws when it cannot finish, while
 * Open returns none, which lets PlumeAccount treat an unreadable value as nothing remembered.
 */
#include "game/online/account/sealed_text.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Common::Account {

namespace {

// Both sizes are part of the stored format: with another value Open would cut texts sealed earlier
// at the wrong places.
constexpr int nonceBytes = 12;
constexpr int tagBytes = 16;

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

}  // namespace

std::string SealedText::Hex(std::span<const unsigned char> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::optional<std::vector<unsigned char>> SealedText::Bytes(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        // Uppercase digits are refused, as Hex writes lowercase ones only.
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::vector<unsigned char> out(hex.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For "a7" this is 10 * 16 + 7 = 167.
        out[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return out;
}

std::string SealedText::Seal(const AccountKey::Key& key, std::string_view plain) {
    // GCM adds no padding, so the cipher text is as long as the plain text: 20 characters need 12
    // + 20 + 16 = 48 bytes, which become 96 hex digits after the prefix.
    std::vector<unsigned char> out(nonceBytes + plain.size() + tagBytes);
    // GCM must not see the same nonce twice under one key, so each call draws a new one, and a
    // failed draw stops the sealing.
    if (RAND_bytes(out.data(), nonceBytes) != 1) throw std::runtime_error("no random bytes for a nonce");
    Context context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0;
    // The && chain also fixes the order of the calls: the tag can be fetched only after
    // EncryptFinal.
    const bool ok = context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), out.data()) == 1 &&
                    EVP_EncryptUpdate(context.get(), out.data() + nonceBytes, &length,
                                      reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) == 1 &&
                    EVP_EncryptFinal_ex(context.get(), out.data() + nonceBytes + length, &length) == 1 &&
                    EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagBytes, out.data() + nonceBytes + plain.size()) == 1;
    if (!ok) throw std::runtime_error("the remembered sign-in cannot be encrypted");
    return std::string(prefix) + Hex(out);
}

std::optional<std::string> SealedText::Open(const AccountKey::Key& key, std::string_view sealed) {
    if (!IsSealed(sealed)) return std::nullopt;
    const std::optional<std::vector<unsigned char>> bytes = Bytes(sealed.substr(prefix.size()));
    // Even an empty text takes 28 bytes for nonce and tag; this test also keeps the subtraction
    // below from wrapping around.
    if (!bytes || bytes->size() < nonceBytes + tagBytes) return std::nullopt;
    const std::size_t textBytes = bytes->size() - nonceBytes - tagBytes;
    std::string plain(textBytes, '\0');
    Context context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::vector<unsigned char> tag(bytes->end() - tagBytes, bytes->end());
    int length = 0;
    // The tag has to be set before DecryptFinal, which compares it. Until that call succeeds the
    // bytes in plain are unverified, so a failure must not return them.
    const bool ok = context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes->data()) == 1 &&
                    EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &length,
                                      bytes->data() + nonceBytes, static_cast<int>(textBytes)) == 1 &&
                    EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagBytes, tag.data()) == 1 &&
                    EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + length, &length) == 1;
    if (!ok) return std::nullopt;
    return plain;
}

}  // namespace Common::Account
