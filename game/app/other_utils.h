#pragma once
// Identifiers and digests.

#include <string>
#include <string_view>

struct OtherUtils {
    // A new random 128-bit identifier (a version-4 UUID) as 32 lowercase hexadecimal digits.
    static std::string UUID();
    // The MD5 digest of the text's bytes (UTF-8) as 32 lowercase hexadecimal digits.
    static std::string Md5Sum(std::string_view text);
};
