/*
 * Makes and checks argon2id password hashes on a thread pool and hands each result to a callback.
 * Each job owns its copies of the texts and wipes its password before calling back. The cost and
 * the decoy hash are set in the constructor and not changed afterwards, so jobs read them without
 * a lock.
 */
#include "server/password_hasher.h"

#include <sodium.h>

#include <stdexcept>

namespace server {
namespace {

std::string HashNow(const std::string& password, PasswordHasher::Cost cost) {
    char encoded[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(encoded, password.data(), password.size(), cost.operations, cost.memoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return encoded;
}

}  // namespace

PasswordHasher::Cost PasswordHasher::InteractiveCost() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

// A pool without threads would never run a job, so 0 becomes 1.
PasswordHasher::PasswordHasher(unsigned threads, Cost cost) : pool_(threads == 0 ? 1 : threads), cost_(cost) {
    // Only a negative result is a failure: 1 means the library was already initialised.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    char random[32];
    randombytes_buf(random, sizeof random);
    // Made at the same cost as real hashes, so verifying against it takes as long.
    decoy_ = HashNow(std::string(random, sizeof random), cost_);
    if (decoy_.empty()) throw std::runtime_error("argon2id: not enough memory for one password hash");
}

PasswordHasher::~PasswordHasher() { Join(); }

void PasswordHasher::Hash(std::string password, std::function<void(std::string)> done) {
    boost::asio::post(pool_, [this, password = std::move(password), done = std::move(done)]() mutable {
        std::string hash = HashNow(password, cost_);
        sodium_memzero(password.data(), password.size());
        done(std::move(hash));
    });
}

void PasswordHasher::Verify(std::string password, std::string hash, std::function<void(bool)> done) {
    boost::asio::post(pool_, [this, password = std::move(password), hash = std::move(hash), done = std::move(done)]() mutable {
        const bool known = !hash.empty();
        const std::string& against = known ? hash : decoy_;
        const bool matches = crypto_pwhash_str_verify(against.c_str(), password.data(), password.size()) == 0;
        sodium_memzero(password.data(), password.size());
        // A match with the decoy never counts.
        done(known && matches);
    });
}

void PasswordHasher::Join() { pool_.join(); }

}  // namespace server
