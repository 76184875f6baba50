/*
 * Makes random identifiers and MD5 digests with OpenSSL; both are written out by Hex, and both
 * throw std::runtime_error when the library reports failure.
 */
#include "game/app/other_utils.h"

#include <array>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace {
std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // The high half goes first, so the byte 0x4F becomes "4f".
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}
}  // namespace

std::string OtherUtils::UUID() {
    std::array<unsigned char, 16> bytes{};
    // Without this check a failed fill could return an identifier made from the zeroed array.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("the random generator cannot make an identifier");
    // The mask keeps the low four random bits: 0xAB becomes 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    return Hex(bytes.data(), bytes.size());
}

std::string OtherUtils::Md5Sum(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("the MD5 digest is not available");
    return Hex(digest, length);
}
