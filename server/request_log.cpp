/*
 * Gathers request lines in one buffer per channel and lets a background thread join them into a
 * single write to stderr. Channel::Write takes its own channel's mutex alone, while Flush takes
 * the log's mutex first and then each channel's in turn; that order must be kept.
 */
#include "server/request_log.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace server {
namespace {

constexpr auto flushInterval = std::chrono::milliseconds(200);

void WriteOut(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

// writer_ is the last member declared, so the mutex, the condition variable and the channels exist
// before the thread uses them.
RequestLog::RequestLog() : writer_([this] { Run(); }) {}

RequestLog::~RequestLog() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

RequestLog::Channel& RequestLog::Open() {
    const std::lock_guard lock(mutex_);
    // A deque that grows at its end leaves its elements in place, so references handed out earlier
    // stay valid.
    return channels_.emplace_back();
}

void RequestLog::Channel::Write(std::string_view address, std::string_view action, unsigned status, std::string_view outcome,
                                double milliseconds) {
    char statusText[12], time[32];
    const char* statusEnd = std::to_chars(std::begin(statusText), std::end(statusText), status).ptr;
    const std::string_view statusDigits(statusText, static_cast<std::size_t>(statusEnd - statusText));
    const auto [timeEnd, error] = std::to_chars(std::begin(time), std::end(time), milliseconds, std::chars_format::fixed, 3);
    // A number too long for the buffer is logged as a question mark; 1.5 becomes 1.500.
    const std::string_view timeText = error == std::errc() ? std::string_view(time, static_cast<std::size_t>(timeEnd - time)) : "?";
    const std::lock_guard lock(mutex_);
    pending_.append(address).append(" ").append(action).append(" ").append(statusDigits).append(" ").append(outcome);
    pending_.append(" ").append(timeText).append(" ms\n");
}

void RequestLog::Flush() {
    std::string out;
    {
        const std::lock_guard lock(mutex_);
        for (Channel& channel : channels_) {
            const std::lock_guard channelLock(channel.mutex_);
            out += channel.pending_;
            channel.pending_.clear();
        }
    }
    // Written after the locks are released, so a slow stderr does not hold up the logging threads.
    if (!out.empty()) WriteOut(out);
}

void RequestLog::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, flushInterval, [this] { return stopping_; });
        // Flush locks this same non-recursive mutex, so it must be free here.
        lock.unlock();
        Flush();
        lock.lock();
    }
}

}  // namespace server
