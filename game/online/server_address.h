#pragma once
// ServerAddress: where the game's web server is. The base URL (scheme, host and port, no
// trailing "/") comes from `--server URL` for one run, else from the stored setting, else from
// the build (PLANKTON_SERVER_URL). A CA file (PEM) for a server whose certificate the system
// does not trust comes the same way (`--server-ca FILE`). Plain http:// is taken only for a
// server on loopback.

#include <optional>
#include <string>
#include <string_view>

struct ServerAddress {
    // The build's default.
    static std::string_view DefaultUrl();
    static std::string BaseUrl();
    static std::string CaFile();
    // For this run only (the launch options); none: back to the stored setting.
    static void SetForRun(std::optional<std::string> url, std::optional<std::string> caFile);
    // The URL as a base (without trailing "/"), or none with the reason in `why` when the game
    // does not talk to it: not http(s), or plain http off loopback.
    static std::optional<std::string> Checked(std::string_view url, std::string& why);
};
