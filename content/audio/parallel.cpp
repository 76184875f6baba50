/*
 * Workers draw indices from one shared counter until it reaches the count, so a slow job holds up
 * only its own thread.
 */
#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace content {

namespace {
constexpr unsigned kMaxDefaultThreads = 4;
}

void ParallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& job) {
    // hardware_concurrency may return 0 when the number is unknown; the clamp raises that to 1.
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxDefaultThreads);
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            // An exception leaving a thread would terminate the program; caught per job, it also
            // lets the remaining indices run.
            try {
                job(i);
            } catch (...) {
                std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the caller works too: 4 threads means 3 started here.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    if (threads > 0) work();
    for (std::thread& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace content
