/*
 * Runs HTTP(S) and file transfers through one curl multi handle shared by the whole process. Send
 * checks the URL, sets up an easy handle and adds the request to the shared list. PollAll then
 * drives all transfers together and passes each completion to the Finish of the request that owns
 * it. Finish, Abort and the destructor all leave through Detach, which takes a request out of curl
 * and out of the list together. The shared state has no lock, so callers must stay on one thread.
 */
#include "engine/net/web_request.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// The one multi handle of the process and the requests running in it.
struct Multi {
    CURLM* handle = nullptr;
    // Not owning: Send adds a request and Detach removes it, which the destructor relies on so
    // that no pointer here outlives its request.
    std::vector<WebRequest*> running;

    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
    }
    ~Multi() {
        curl_multi_cleanup(handle);
        curl_global_cleanup();
    }
};

Multi& TheMulti() {
    static Multi multi;
    return multi;
}

// The URL's scheme and host (lower case, IPv6 without brackets); false when it does not parse.
bool SchemeAndHost(std::string_view url, std::string& scheme, std::string& host) {
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    const std::string text(url);
    // Accepting schemes curl does not know lets RefusalOf name the scheme instead of calling the
    // text "not a URL".
    bool ok = curl_url_set(parsed, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
    char* part = nullptr;
    if (ok && curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        scheme = part;
        curl_free(part);
    } else {
        ok = false;
    }
    part = nullptr;
    host.clear();
    if (ok && curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return ok;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    in_addr address{};
    // Only a full dotted quad counts: inet_pton refuses the short forms inet_aton would take.
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace

bool WebRequest::IsLoopbackUrl(std::string_view url) {
    std::string scheme, host;
    return SchemeAndHost(url, scheme, host) && IsLoopbackHost(host);
}

std::string WebRequest::RefusalOf(std::string_view url) {
    std::string scheme, host;
    if (!SchemeAndHost(url, scheme, host)) return "not a URL: " + std::string(url.substr(0, 200));
    if (scheme == "https" || scheme == "file") return {};
    if (scheme == "http") {
        if (IsLoopbackHost(host)) return {};
        return "plain http is taken only on loopback; use https for " + host;
    }
    return "unsupported scheme " + scheme;
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(url), false, {}));
}

std::unique_ptr<WebRequest> WebRequest::PostForm(std::string url, const Form& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // The body is empty only before the first field, because each field adds at least "=".
        // Fields a=1 and b="x y" give "a=1&b=x%20y".
        if (!body.empty()) body += '&';
        body += Escape(name);
        body += '=';
        body += Escape(value);
    }
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(url), true, std::move(body)));
}

WebRequest::WebRequest(std::string url, bool post, std::string body)
    : url_(std::move(url)), post_(post), postBody_(std::move(body)) {}

WebRequest::~WebRequest() {
    // The transfer has to end before the header list is freed, because curl reads the list without
    // copying it.
    Detach();
    if (headerList_) curl_slist_free_all(static_cast<curl_slist*>(headerList_));
}

std::string WebRequest::Escape(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Works byte by byte, so a multi-byte UTF-8 character becomes several escapes (é gives
    // %C3%A9). The unsigned type keeps c >> 4 within the 16 hex digits.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
            c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void WebRequest::Send() {
    if (started_) return;
    started_ = true;
    if (std::string refusal = RefusalOf(url_); !refusal.empty()) {
        done_ = true;
        error_ = std::move(refusal);
        return;
    }
    // Comes before curl_easy_init because building the Multi runs curl's global initialisation.
    Multi& multi = TheMulti();
    CURL* easy = curl_easy_init();
    if (!easy) {
        done_ = true;
        error_ = "cannot start a request";
        return;
    }
    easy_ = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    // PollAll reads this pointer back to find the request that a finished handle belongs to.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // Curl leaves progress reports off by default; 0 turns them on, and OnProgress depends on
    // that.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebRequest::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A redirect would lead to an address that RefusalOf has not checked.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile_.c_str());
    if (timeout_.count() > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
    if (post_) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Curl keeps only the pointer, so postBody_ must stay unchanged until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody_.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size()));
    }
    if (!headers_.empty()) {
        curl_slist* list = nullptr;
        for (const std::string& h : headers_) list = curl_slist_append(list, h.c_str());
        headerList_ = list;
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    }
    if (curl_multi_add_handle(multi.handle, easy) != CURLM_OK) {
        // The request is not in the running list yet, so the handle is freed here and clearing
        // easy_ turns a later Detach into a no-op.
        curl_easy_cleanup(easy);
        easy_ = nullptr;
        done_ = true;
        error_ = "cannot start a request";
        return;
    }
    multi.running.push_back(this);
    // Gets the transfer going at once. It may already finish here, so isDone() can be true as soon
    // as Send returns.
    PollAll();
}

void WebRequest::PollAll() {
    Multi& multi = TheMulti();
    if (multi.running.empty()) return;
    int still = 0;
    curl_multi_perform(multi.handle, &still);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.handle, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        WebRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
        // Finish frees the easy handle, after which the message is no longer valid; its result is
        // therefore read first, as the argument.
        if (request) request->Finish(message->data.result);
    }
}

bool WebRequest::isDone() {
    if (started_ && !done_) PollAll();
    return done_;
}

// Sends the request if that has not happened yet. Sleeps in slices of at most 100 ms, so 250 ms is
// waited as about 100, 100 and 50. Returning false leaves the transfer running, and it can be
// polled or waited for again.
bool WebRequest::Wait(std::chrono::milliseconds timeout) {
    if (!started_) Send();
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!isDone()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        int events = 0;
        curl_multi_poll(TheMulti().handle, nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 100)), &events);
    }
    return true;
}

// Only sleeps; the caller still has to poll for the transfers to advance.
void WebRequest::WaitForActivity(std::chrono::milliseconds timeout) {
    Multi& multi = TheMulti();
    if (multi.running.empty()) return;
    int events = 0;
    curl_multi_poll(multi.handle, nullptr, 0, static_cast<int>(timeout.count()), &events);
}

void WebRequest::Finish(int curlCode) {
    if (curlCode == CURLE_OK) {
        // Must be read before Detach frees the handle. A status below 400 counts as success,
        // including an unfollowed redirect such as 302; a file transfer reports 0.
        curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &responseCode_);
        if (responseCode_ >= 400) error_ = "HTTP " + std::to_string(responseCode_);
    } else {
        error_ = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    }
    done_ = true;
    Detach();
}

void WebRequest::Abort() {
    if (done_) return;
    // Marking it started as well keeps a later Send from starting a request that was aborted
    // beforehand.
    started_ = true;
    done_ = true;
    error_ = "aborted";
    Detach();
}

// Does nothing without a handle, so repeated calls are harmless. Curl requires the handle to leave
// the multi before it is cleaned up.
void WebRequest::Detach() {
    if (!easy_) return;
    Multi& multi = TheMulti();
    curl_multi_remove_handle(multi.handle, static_cast<CURL*>(easy_));
    curl_easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
    multi.running.erase(std::remove(multi.running.begin(), multi.running.end(), this), multi.running.end());
}

void WebRequest::AbortAll() {
    // Iterates over a copy because each Abort erases its request from the shared list.
    std::vector<WebRequest*> running = TheMulti().running;
    for (WebRequest* r : running) r->Abort();
}

int WebRequest::runningCount() { return static_cast<int>(TheMulti().running.size()); }

float WebRequest::uploadProgress() const {
    if (done_) return 1.0f;
    return ulTotal_ > 0 ? static_cast<float>(ulNow_) / static_cast<float>(ulTotal_) : 0.0f;
}

float WebRequest::downloadProgress() const {
    if (done_) return 1.0f;
    return dlTotal_ > 0 ? static_cast<float>(dlNow_) / static_cast<float>(dlTotal_) : 0.0f;
}

std::size_t WebRequest::OnData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    request->body_.append(data, size * count);
    // Returning any other count would make curl fail the transfer with a write error.
    return size * count;
}

int WebRequest::OnProgress(void* self, std::int64_t dlTotal, std::int64_t dlNow, std::int64_t ulTotal, std::int64_t ulNow) {
    auto* request = static_cast<WebRequest*>(self);
    request->dlTotal_ = dlTotal;
    request->dlNow_ = dlNow;
    request->ulTotal_ = ulTotal;
    request->ulNow_ = ulNow;
    // A non-zero result would make curl abort the transfer.
    return 0;
}

}  // namespace engine
