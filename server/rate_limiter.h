#pragma once
// Attempts per key and per minute (a fixed one-minute window per key), shared by the worker
// threads of one process. The counters live in this process only: servers that share a
// database each count on their own.

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

    // Counts one attempt for `key`; false when the key already used up this minute's attempts.
    bool TryAcquire(std::string_view key, Clock::time_point now = Clock::now());

private:
    struct Window {
        Clock::time_point start;
        int count = 0;
    };

    // Drops the windows that have ended, once the table grows.
    void Prune(Clock::time_point now);

    const int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
    std::size_t pruneAt_ = 1024;
};

}  // namespace server
