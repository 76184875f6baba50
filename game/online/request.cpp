/*
 * Holds the callbacks of one server call and turns its end into the right ones: the connection
 * calls Complete with the answer's content or Abort when there is none.
 */
#include "game/online/request.h"

#include "game/ui/toast.h"

namespace Common::Server::Web {

namespace {
void ShowAsToast(const std::string& message) { Toast::Show(message); }
}  // namespace

Request::Request() : onError(ShowAsToast) {}
Request::Request(ErrorAction onError) : onError(std::move(onError)) {}
Request::Request(StatusFactory openConnectionStatus) : openConnectionStatus(std::move(openConnectionStatus)), onError(ShowAsToast) {}
Request::Request(StatusFactory openConnectionStatus, ErrorAction onError)
    : openConnectionStatus(std::move(openConnectionStatus)), onError(std::move(onError)) {}

// The flag is set before the callbacks run, so a callback that aborts the connection again is
// turned away there.
void Request::Abort() {
    aborted = true;
    if (onFail) onFail();
    if (onAbort) onAbort();
}

// "\nName taken" runs onFail and then onError with "Name taken"; empty content counts as a success
// and reaches onComplete.
void Request::Complete(const std::string& text) {
    if (!text.empty() && text[0] == '\n') {
        if (onFail) onFail();
        if (onError) onError(text.substr(1));
        return;
    }
    if (onComplete) onComplete(Response(text));
}

}  // namespace Common::Server::Web
