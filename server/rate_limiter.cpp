#include "server/rate_limiter.h"

namespace server {
namespace {

constexpr auto window = std::chrono::minutes(1);

}  // namespace

bool RateLimiter::TryAcquire(std::string_view key, Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    if (windows_.size() >= pruneAt_) Prune(now);
    auto [it, inserted] = windows_.try_emplace(std::string(key), Window{now, 0});
    Window& w = it->second;
    if (now - w.start >= window) w = Window{now, 0};
    if (w.count >= perMinute_) return false;
    ++w.count;
    return true;
}

void RateLimiter::Prune(Clock::time_point now) {
    std::erase_if(windows_, [&](const auto& entry) { return now - entry.second.start >= window; });
    // The table may hold this many live keys before the next pass.
    pruneAt_ = std::max<std::size_t>(1024, windows_.size() * 2);
}

}  // namespace server
