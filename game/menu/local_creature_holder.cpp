/*
 * Fills one entry of the local list: Begin stores the list and the id, and Refresh works out the
 * state, from which the label and the buttons follow. The button handlers only pass the id on to
 * the list, and do nothing without one.
 */
#include "game/menu/local_creature_holder.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/save_slot.h"
#include "game/app/storage.h"
#include "game/menu/local_creatures_holder.h"
#include "game/online/account/plume_account.h"

namespace MainMenu {

void LocalCreatureHolder::Begin(Common::Pagination::Pagination<void, void>& holder_, const std::any& data) {
    // The cast gives null for another kind of list; a data value that is not a std::string throws
    // std::bad_any_cast.
    holder = dynamic_cast<LocalCreaturesHolder*>(&holder_);
    creatureId = std::any_cast<std::string>(data);
    Refresh();
}

void LocalCreatureHolder::Refresh() {
    state = State::Fine;
    // A preview is built only into an empty container, so refreshing does not add a second one.
    if (modelContainer && modelContainer->childCount() == 0) {
        try {
            SaveSlot slot = Storage::DeserializeTxt<SaveSlot>(Storage::GetLocalCreaturesPath(creatureId));
            if (holder) CreateCreature(holder->info, slot.stages);
        } catch (const std::exception& e) {
            engine::Log::Warning("the creature " + creatureId + " cannot be shown: " + e.what());
            state = State::UnreadableFile;
        }
    }
    // An unreadable file outranks damaged progress.
    if (state == State::Fine && LocalCreaturesHolder::ProgressIsDamaged(creatureId)) state = State::DamagedProgress;
    if (stateLabel) {
        stateLabel->text = state == State::DamagedProgress ? damagedLabel : state == State::UnreadableFile ? unreadableLabel : "";
        stateLabel->sceneObject().SetActive(state != State::Fine);
    }
    // Damaged progress still leaves editing on, since LoadEditor offers the fresh start.
    if (editButton) editButton->SetInteractable(state != State::UnreadableFile);
    UpdateUploadButton();
}

void LocalCreatureHolder::UpdateUploadButton() {
    if (uploadButton) uploadButton->SetInteractable(state == State::Fine && Common::Account::PlumeAccount::isSignedIn);
}

void LocalCreatureHolder::EditCreature() {
    if (holder) holder->EditCreature(creatureId);
}

void LocalCreatureHolder::RemoveCreature() {
    if (holder) holder->TryRemoveCreature(creatureId);
}

void LocalCreatureHolder::UploadCreature() {
    if (holder) holder->UploadCreature(creatureId);
}

}  // namespace MainMenu
