#pragma once
// The request log: one line per request with the client's address, the action, the status,
// how it ended and the time it took. Each worker thread writes into a channel of its own; the
// channels reach stderr in blocks every 200 ms, so a busy server neither makes one write per
// request nor has its threads wait for one another. Nothing from a form but the action's name
// is logged: never a password or a token.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace server {

class RequestLog {
public:
    RequestLog();
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    // One thread's lines.
    class Channel {
    public:
        void Write(std::string_view address, std::string_view action, unsigned status, std::string_view outcome, double milliseconds);

    private:
        friend class RequestLog;
        std::mutex mutex_;
        std::string pending_;
    };

    // A channel for one more thread; it lives as long as the log.
    Channel& Open();
    // Writes out what the channels hold.
    void Flush();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Channel> channels_;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace server
