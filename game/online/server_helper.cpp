/*
 * Turns the game's upload and download calls into form arguments and hands them to the web
 * server's one instance, which answers through the caller's request.
 */
#include "game/online/server_helper.h"

#include <cassert>

#include "game/online/account/plume_account.h"
#include "game/online/control_panel.h"
#include "game/online/online_creatures_filter.h"
#include "game/online/web_server.h"

namespace MainMenu {

using Common::Server::Web::ControlPanel;
using Common::Server::Web::WebServer;

// The id, the data and the session go as TextArgument, which sends an empty text as it is;
// Argument would send "0" in its place.
void ServerHelper::UploadCreature(std::shared_ptr<Common::Server::Web::Request> request, const std::string& creatureId,
                                  const std::string& creatureData) {
    // The assert is gone in builds with NDEBUG, where `main` is then used untested. OpenBrowser
    // meets this condition by calling WebServer::Ensure first.
    assert(WebServer::main && "the web server exists before the first request");
    using Text = WebServer::TextArgument;
    WebServer::main->CreateConnection(page, std::move(request),
                                      {Text::Of(Creature::id, creatureId), WebServer::Argument::Of(Creature::author, Common::Account::PlumeAccount::local.id),
                                       Text::Of(Creature::data, creatureData), ControlPanel::Header("uploadCreature"),
                                       Text::Of("session", Common::Account::PlumeAccount::session)});
}

void ServerHelper::DownloadCreatures(std::shared_ptr<Common::Server::Web::Request> request, const OnlineCreaturesFilter& filter,
                                     int offset) {
    assert(WebServer::main && "the web server exists before the first request");
    // The offset is passed as an int, so the first batch is sent as "0".
    WebServer::main->CreateConnection(page, std::move(request),
                                      {WebServer::Argument::Of("offset", offset), WebServer::Argument::Of("orderBy", filter.orderBy),
                                       WebServer::Argument::Of("sortBy", filter.sortBy), ControlPanel::Header("downloadCreatures")});
}

}  // namespace MainMenu
