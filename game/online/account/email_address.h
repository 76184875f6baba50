#pragma once
// EmailAddress: the e-mail check of sign-up and password reset. Accepted is a bare address
// (no display name, no angle brackets, no spaces around it) of printable ASCII: a local part
// that is a dot-atom (letters, digits and !#$%&'*+-/=?^_`{|}~, dots only between them) or a
// quoted string, an "@", and a domain of at least two labels of letters, digits and inner
// hyphens (1 to 63 characters each); at most 64 characters before the "@" and 254 in all.

#include <string_view>

struct EmailAddress {
    static constexpr std::size_t maxLocalPart = 64;
    static constexpr std::size_t maxLength = 254;
    static bool IsValid(std::string_view text);
};
