#include "server/rate_limiter.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(RateLimiter, CountsEachKeyForOneMinute) {
    RateLimiter limiter(2);
    const auto t0 = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
    EXPECT_TRUE(limiter.TryAcquire("a", t0));
    EXPECT_TRUE(limiter.TryAcquire("a", t0 + std::chrono::seconds(10)));
    EXPECT_FALSE(limiter.TryAcquire("a", t0 + std::chrono::seconds(59)));
    EXPECT_TRUE(limiter.TryAcquire("b", t0 + std::chrono::seconds(59)));
    // The minute from the first attempt is over.
    EXPECT_TRUE(limiter.TryAcquire("a", t0 + std::chrono::seconds(60)));
}

TEST(RateLimiter, PruningKeepsLiveCounters) {
    RateLimiter limiter(1);
    const auto t0 = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
    EXPECT_TRUE(limiter.TryAcquire("kept", t0 + std::chrono::seconds(50)));
    // Enough stale keys to force a pruning pass while "kept" is still counted.
    for (int i = 0; i < 3000; ++i) limiter.TryAcquire("old" + std::to_string(i), t0);
    EXPECT_FALSE(limiter.TryAcquire("kept", t0 + std::chrono::seconds(61)));
}

}  // namespace
}  // namespace server
