/*
 * Builds the four name-and-value arguments that identify a request, as a list or wrapped in one
 * container.
 */
#include "game/online/control_panel.h"

#include "game/app/app_controller.h"

namespace Common::Server::Web {

WebServer::Arguments ControlPanel::GetHeader(std::string serverAction) {
    using A = WebServer::Argument;
    // minVersion and game are names of arguments here, while platform is a value.
    return {A::Of(std::string(minVersion), AppController::serverVersion), A::Of(std::string(game), std::string(AppController::gameName)),
            A::Of("platform", std::string(platform)), A::Of("serverAction", std::move(serverAction))};
}

WebServer::ArgumentPtr ControlPanel::Header(std::string serverAction) {
    return std::make_shared<WebServer::ArgumentContainer>(GetHeader(std::move(serverAction)));
}

}  // namespace Common::Server::Web
