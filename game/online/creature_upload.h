#pragma once
// CreatureUpload: sharing a creature of the device: its stored slot, read from its file and
// written again as text, goes to the server under the signed-in account. Signed out, the toast
// "Sign in first" shows and nothing is sent.

#include <string>

#include "game/online/request.h"

namespace MainMenu {

struct CreatureUpload {
    // The local creature list's upload button; `openStatus` shows the menu's loading window.
    // False when nothing was sent.
    static bool UploadCreature(const std::string& creatureId, Common::Server::Web::Request::StatusFactory openStatus);
};

}  // namespace MainMenu
