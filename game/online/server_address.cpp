/*
 * Picks the server's address from the run's override, the stored setting or the build's default,
 * and checks addresses before they are accepted.
 */
#include "game/online/server_address.h"

#include "engine/net/web_request.h"
#include "game/app/preference.h"

#ifndef PLANKTON_SERVER_URL
#error "the build sets PLANKTON_SERVER_URL"
#endif

namespace {
std::optional<std::string> runUrl, runCaFile;
}  // namespace

std::string_view ServerAddress::DefaultUrl() { return PLANKTON_SERVER_URL; }

std::optional<std::string> ServerAddress::Checked(std::string_view url, std::string& why) {
    std::string base(url);
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (!base.starts_with("https://") && !base.starts_with("http://")) {
        why = "the server's URL must start with https:// (or http:// on loopback)";
        return std::nullopt;
    }
    if (std::string refusal = engine::WebRequest::RefusalOf(base); !refusal.empty()) {
        why = std::move(refusal);
        return std::nullopt;
    }
    return base;
}

std::string ServerAddress::BaseUrl() {
    if (runUrl) return *runUrl;
    std::string url = Preference::Server::Url();
    if (url.empty()) url = DefaultUrl();
    // A stored URL the engine refuses stays as it is: its requests fail and the log says why.
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// An empty path given for the run still wins over the stored one; only an unset value falls back.
std::string ServerAddress::CaFile() { return runCaFile ? *runCaFile : Preference::Server::CaFile(); }

// WebServer copies the address when it is made or wakes, so call this earlier.
void ServerAddress::SetForRun(std::optional<std::string> url, std::optional<std::string> caFile) {
    runUrl = std::move(url);
    runCaFile = std::move(caFile);
}
