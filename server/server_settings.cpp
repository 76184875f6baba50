/*
 * Turns a phrase into its MD5 digest through OpenSSL and spells it as 32 lowercase hex digits.
 */
#include "server/server_settings.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace server {

std::string HashDigest(std::string_view phrase) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(phrase.data(), phrase.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 is not available from OpenSSL");
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half comes first: the byte 0x4f gives 4, then f.
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

}  // namespace server
