#pragma once
// Runs independent jobs on a few threads: each sound is generated on its own, so the order the
// jobs run in never changes their output.

#include <cstddef>
#include <functional>

namespace content {

// Calls `job(i)` for every i in [0, count) on up to `threads` threads (0: as many as the machine
// has cores, at most four, to keep the memory of the songs being made in check). The first
// exception a job throws is rethrown once every thread has finished.
void ParallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& job);

}  // namespace content
