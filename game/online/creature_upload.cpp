/*
 * Reads a local creature slot, turns it back into text and hands it to ServerHelper with a request
 * that reports success in a toast.
 */
#include "game/online/creature_upload.h"

#include "game/app/save_slot.h"
#include "game/app/storage.h"
#include "game/data/txt_utils.h"
#include "game/online/account/plume_account.h"
#include "game/online/server_helper.h"
#include "game/ui/toast.h"

namespace MainMenu {

bool CreatureUpload::UploadCreature(const std::string& creatureId, Common::Server::Web::Request::StatusFactory openStatus) {
    // Errors reading the file end the upload (they reach the button's handler).
    const std::string creatureData =
        TxtUtils::Serialize(Storage::DeserializeTxt<SaveSlot>(Storage::GetLocalCreaturesPath(creatureId)));
    // The file is read before this check, so an unreadable slot raises its error even when signed
    // out.
    if (!Common::Account::PlumeAccount::isSignedIn) {
        Toast::Show("Sign in first");
        return false;
    }
    auto request = std::make_shared<Common::Server::Web::Request>(std::move(openStatus));
    request->onComplete = [](const Common::Server::Web::Response&) { Toast::Show("Uploaded successfully!"); };
    ServerHelper::UploadCreature(std::move(request), creatureId, creatureData);
    // True tells that the request was handed over, not that the server accepted it.
    return true;
}

}  // namespace MainMenu
