#pragma once
// Request: what a caller hands to the web server with its callbacks. Exactly one outcome reaches
// it: onComplete with the answer, or onFail and then onError with the server's message, or
// onFail and then onAbort (no network, a timeout, a broken answer, the app quitting). Made
// shared: the connection keeps it alive until it has answered.

#include <functional>
#include <memory>
#include <string>

#include "game/online/i_connection_controller.h"
#include "game/online/response.h"

namespace Common::Server::Web {

class Request {
public:
    // Makes the status display of a connection (the loading window); it lives while the
    // connection runs.
    using StatusFactory = std::function<std::shared_ptr<IConnectionController>()>;
    using ErrorAction = std::function<void(const std::string&)>;

    // Without an error action, the server's message is shown as a toast.
    Request();
    explicit Request(ErrorAction onError);
    explicit Request(StatusFactory openConnectionStatus);
    Request(StatusFactory openConnectionStatus, ErrorAction onError);

    // --- called by the connection only ---
    void Abort();
    // Content that begins with a line feed is the server's message for the player.
    void Complete(const std::string& text);

public:
    StatusFactory openConnectionStatus;
    bool aborted = false;
    std::function<void()> onAbort;
    std::function<void(const Response&)> onComplete;
    ErrorAction onError;
    // Runs on every failure, before onAbort or onError.
    std::function<void()> onFail;
};

}  // namespace Common::Server::Web
