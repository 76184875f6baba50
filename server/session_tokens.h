#pragma once
// Session tokens: 32 random bytes as URL-safe base64 without padding (43 characters). The
// server stores only a digest of each token, so a copy of the database signs nobody in.

#include <string>
#include <string_view>

namespace server::SessionTokens {

std::string Make();
// The stored form: a BLAKE2b-256 digest of the token, in lowercase hex.
std::string Digest(std::string_view token);
// A text of the shape Make gives (length and alphabet), checked before any lookup.
bool IsWellFormed(std::string_view token);

}  // namespace server::SessionTokens
