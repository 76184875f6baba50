/*
 * Lists the stored creatures and carries out what their entries ask for. Opening goes through
 * LoadEditor, which checks the progress first, sets the shared player creature and only then
 * changes the scene. Deleting and starting afresh wait for a dialog, whose callbacks hold a Ref to
 * the list and test it before use, because the list may be gone by the time of the answer.
 * Exceptions while opening or uploading are shown as toasts.
 */
#include "game/menu/local_creatures_holder.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/storage/stored_settings.h"
#include "game/app/global_data.h"
#include "game/app/other_utils.h"
#include "game/app/scene.h"
#include "game/app/storage.h"
#include "game/creature/creature_helper.h"
#include "game/data/input_limits.h"
#include "game/menu/controller.h"
#include "game/online/creature_upload.h"
#include "game/online/loading_window.h"
#include "game/ui/confirm_dialog.h"
#include "game/ui/toast.h"

namespace MainMenu {

void LocalCreaturesHolder::OnBegin() {
    std::vector<std::string> ids = CreatureHelper::LoadAllCreaturesId();
    // The ids are stored oldest first: a, b, c is listed as c, b, a.
    std::reverse(ids.begin(), ids.end());
    SetItems(std::move(ids));
    UpdateEmptyNote();
}

void LocalCreaturesHolder::UpdateEmptyNote() {
    if (emptyNote) emptyNote->SetActive(!list || list->empty());
}

// A new id has no stored progress, so the damage check lets it through without asking.
void LocalCreaturesHolder::AddCreature() { LoadEditor(OtherUtils::UUID()); }

void LocalCreaturesHolder::LoadEditor(const std::string& creatureId) {
    if (ProgressIsDamaged(creatureId)) {
        if (!controller || !controller->windowsController) return;
        ConfirmDialog::Show(*controller->windowsController, damagedTitle, [self = engine::Ref<LocalCreaturesHolder>(this), creatureId] {
            // StartAfresh is static and needs no list, so the progress is replaced even when the
            // list is gone; the second LoadEditor checks it again before opening.
            StartAfresh(creatureId);
            if (self) self->LoadEditor(creatureId);
        });
        return;
    }
    Toast::Show(loadingToast);
    try {
        GlobalData::playerCreature = std::make_shared<PlayerCreatureData>(creatureId);
    } catch (const std::exception& e) {
        // The progress could not be read or stored after all: the menu stays.
        Toast::Show(std::string("The creature cannot be opened: ") + e.what());
        return;
    }
    Scene::Load(SceneName::CreatureEditor);
}

void LocalCreaturesHolder::TryRemoveCreature(const std::string& creatureId) {
    if (!controller || !controller->windowsController) return;
    ConfirmDialog::Show(*controller->windowsController, deleteTitle, [self = engine::Ref<LocalCreaturesHolder>(this), creatureId] {
        if (self) self->RemoveCreature(creatureId);
    });
}

void LocalCreaturesHolder::RemoveCreature(const std::string& creatureId) {
    CreatureHelper::DeleteCreatureId(creatureId);
    try {
        Storage::DeleteTxtFile(Storage::GetLocalCreaturesPath(creatureId));
    } catch (const std::exception& e) {
        // The id is off the list already; a file left behind is only space.
        engine::Log::Warning("the file of creature " + creatureId + " could not be deleted: " + e.what());
    }
    // Reached even when the file could not be deleted, so the list matches the stored ids.
    RemoveItem(creatureId);
    UpdateEmptyNote();
}

void LocalCreaturesHolder::UploadCreature(const std::string& creatureId) {
    if (!controller || !controller->windowsController || !controller->loadingWindow) return;
    try {
        CreatureUpload::UploadCreature(creatureId, Common::Server::Web::LoadingWindow::Opener(*controller->windowsController,
                                                                                             *controller->loadingWindow));
    } catch (const std::exception& e) {
        Toast::Show(std::string("The creature cannot be uploaded: ") + e.what());
    }
}

void LocalCreaturesHolder::StartAfresh(const std::string& creatureId) {
    PlayerCreatureData::Progress progress;
    progress.SetStage(0, creatureId);
}

bool LocalCreaturesHolder::ProgressIsDamaged(const std::string& creatureId) {
    try {
        // An id that fails the check is reported as damaged without touching the settings.
        if (!Storage::IsValidCreatureId(creatureId)) return true;
        const std::string text = engine::StoredSettings::Shared().GetString(creatureId, InputLimits::progressText).value_or("");
        if (text.empty()) return false;  // none yet: opening makes a fresh one
        // The result is dropped: the call is made only to see whether it throws. An exception from
        // reading the text above counts as damage in the same way.
        PlayerCreatureData::Progress::Load(creatureId);
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace MainMenu
