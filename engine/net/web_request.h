#pragma once
// WebRequest: one HTTP(S) or file request over libcurl's multi interface. Starting a request
// never blocks: the transfer advances whenever a request is polled (isDone, Poll, PollAll), so
// the game polls its requests once per frame from a routine. Form posts are URL-encoded.
//
//     auto request = engine::WebRequest::PostForm(url, {{"hash", h}, {"serverAction", "signIn"}});
//     request->Send();
//     while (!request->isDone()) co_await engine::NextFrame{};
//     if (request->succeeded()) Parse(request->text());
//
// Everything runs on the main thread.
//
// Transport safety: certificates and host names are always verified (a CA file can be named
// for servers with their own certificate authority); plain http:// is refused for every host
// that is not loopback, so passwords and session tokens never cross a network in the clear;
// redirects are not followed. A refused URL fails at Send with the reason in error().

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebRequest {
public:
    using Form = std::vector<std::pair<std::string, std::string>>;

    static std::unique_ptr<WebRequest> Get(std::string url);
    // A POST of the fields, URL-encoded in their order.
    static std::unique_ptr<WebRequest> PostForm(std::string url, const Form& fields);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    // Aborts the transfer if it still runs.
    ~WebRequest();

    // --- settings, before Send ---
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    void SetHeader(std::string line) { headers_.push_back(std::move(line)); }
    // A PEM file of the certificate authorities to trust instead of the system's (empty: the
    // system's).
    void SetCaFile(std::string path) { caFile_ = std::move(path); }

    // --- running ---
    // Starts the transfer (once).
    void Send();
    // Advances every running request without blocking; true once this one has ended.
    bool isDone();
    // Stops the transfer; the request is done, not succeeded, with the error "aborted".
    void Abort();
    // Waits up to `timeout` for this request to end, advancing it (blocks the caller).
    bool Wait(std::chrono::milliseconds timeout);

    // --- progress and result ---
    // 0 to 1; 1 once done. Unknown totals read 0 until the end.
    float uploadProgress() const;
    float downloadProgress() const;
    bool succeeded() const { return done_ && error_.empty(); }
    // Why the request failed (empty on success): a transport error, "aborted", or an HTTP status
    // of 400 and above ("HTTP 404").
    const std::string& error() const { return error_; }
    long responseCode() const { return responseCode_; }
    const std::string& text() const { return body_; }
    const std::string& url() const { return url_; }

    // Advances every running request once, without blocking.
    static void PollAll();
    // Blocks until some running request has news or `timeout` passes (at once when none runs):
    // for tools and tests that wait on a transfer without a frame loop's pacing.
    static void WaitForActivity(std::chrono::milliseconds timeout);
    // Aborts every running request (the app quits).
    static void AbortAll();
    static int runningCount();

    // "%xx" escapes for a form field.
    static std::string Escape(std::string_view text);

    // Why the URL may not be requested, or empty when it may: only https://, file:// and
    // http:// to a loopback host (localhost, 127.0.0.0/8, ::1) are taken.
    static std::string RefusalOf(std::string_view url);
    // The URL's host names this machine (localhost, 127.0.0.0/8, ::1).
    static bool IsLoopbackUrl(std::string_view url);

private:
    WebRequest(std::string url, bool post, std::string body);
    void Finish(int curlCode);
    void Detach();
    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, std::int64_t dlTotal, std::int64_t dlNow, std::int64_t ulTotal, std::int64_t ulNow);

    std::string url_;
    bool post_ = false;
    std::string postBody_;
    std::vector<std::string> headers_;
    std::chrono::milliseconds timeout_{0};
    std::string caFile_;

    void* easy_ = nullptr;     // CURL*
    void* headerList_ = nullptr;  // curl_slist*
    bool started_ = false;
    bool done_ = false;
    std::string error_;
    long responseCode_ = 0;
    std::string body_;
    std::int64_t dlNow_ = 0, dlTotal_ = 0, ulNow_ = 0, ulTotal_ = 0;
    char errorBuffer_[256] = {};
};

}  // namespace engine
