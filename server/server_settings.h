#pragma once
// What the server's actions are configured with (the command line fills it).

#include <string>

namespace server {

struct ServerSettings {
    // The MD5 digest, in lowercase hex, that every request's "hash" field must carry.
    std::string hashDigest;
    // Sign-in attempts per minute for one e-mail and for one client address; password resets
    // have the same limit.
    int signInLimit = 10;
    // Creatures in one download answer.
    int batchSize = 20;
};

// The lowercase hex MD5 digest of the phrase.
std::string HashDigest(std::string_view phrase);

}  // namespace server
