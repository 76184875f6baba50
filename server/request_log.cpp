#include "server/request_log.h"

#include <chrono>
#include <cstdio>

namespace server {
namespace {

constexpr std::size_t blockBytes = 64 * 1024;
constexpr auto flushInterval = std::chrono::milliseconds(200);

void WriteOut(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

RequestLog::RequestLog() : writer_([this] { Run(); }) {}

RequestLog::~RequestLog() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void RequestLog::Write(std::string_view address, std::string_view action, unsigned status, std::string_view outcome, double milliseconds) {
    char time[32];
    std::snprintf(time, sizeof time, " %.3f ms\n", milliseconds);
    const std::lock_guard lock(mutex_);
    pending_.append(address).append(" ").append(action).append(" ").append(std::to_string(status)).append(" ").append(outcome).append(time);
    if (pending_.size() >= blockBytes) wake_.notify_one();
}

void RequestLog::Flush() {
    std::string out;
    {
        const std::lock_guard lock(mutex_);
        out.swap(pending_);
    }
    if (!out.empty()) WriteOut(out);
}

void RequestLog::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait_for(lock, flushInterval, [this] { return stopping_ || pending_.size() >= blockBytes; });
        std::string out;
        out.swap(pending_);
        const bool stop = stopping_;
        lock.unlock();
        if (!out.empty()) WriteOut(out);
        if (stop) return;
        lock.lock();
    }
}

}  // namespace server
