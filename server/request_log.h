#pragma once
// The request log: one line per request with the client's address, the action, the status,
// how it ended and the time it took. Lines gather in memory and reach stderr in blocks (every
// 200 ms, or sooner when a block fills), so a busy server does not make one write per request.
// Nothing from a form but the action's name is logged: never a password or a token.

#include <condition_variable>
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

    void Write(std::string_view address, std::string_view action, unsigned status, std::string_view outcome, double milliseconds);
    // Writes out what is gathered.
    void Flush();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string pending_;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace server
