#pragma once
// Argon2id password hashes (libsodium), computed on a pool of a fixed number of threads: at
// most that many hashes run at once, each holding its memory; further requests wait in the
// pool's queue, so a burst of sign-ins costs queue entries, not memory.

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <functional>
#include <string>

namespace server {

class PasswordHasher {
public:
    // Work factors of one hash: libsodium's interactive level (64 MiB, 2 passes) by default.
    struct Cost {
        unsigned long long operations;
        std::size_t memoryBytes;
    };
    static Cost InteractiveCost();

    PasswordHasher(unsigned threads, Cost cost);
    ~PasswordHasher();
    PasswordHasher(const PasswordHasher&) = delete;
    PasswordHasher& operator=(const PasswordHasher&) = delete;

    // --- on the pool; `done` runs on a pool thread ---
    // The encoded hash (algorithm, parameters, salt and digest in one text), or an empty text
    // when the hash could not be made (out of memory).
    void Hash(std::string password, std::function<void(std::string hash)> done);
    // True when `password` matches `hash`. An empty `hash` (no such account) still costs one
    // verification, so an unknown e-mail answers no sooner than a wrong password.
    void Verify(std::string password, std::string hash, std::function<void(bool matches)> done);

    // Finishes the queued work and stops the threads.
    void Join();

private:
    boost::asio::thread_pool pool_;
    Cost cost_;
    // A hash of a random password, verified in place of a missing account's.
    std::string decoy_;
};

}  // namespace server
