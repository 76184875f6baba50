#pragma once
// IConnectionController: shows the status of one server connection while it runs (the loading
// window is the game's one).

#include <string>

namespace Common::Server::Web {

class IConnectionController {
public:
    virtual ~IConnectionController() = default;
    virtual void CloseConnectionStatus() = 0;
    // A failure of the connection itself (no network, a timeout), for the player to read.
    virtual void ThrowConnectionError(std::string error) = 0;
    // 0 to 1.
    virtual void UpdateConnectionStatus(float progress) = 0;
};

}  // namespace Common::Server::Web
