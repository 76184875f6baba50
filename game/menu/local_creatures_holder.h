#pragma once
// MainMenu::LocalCreaturesHolder: the list of the creatures stored on this device, newest
// first, each with its preview; it creates, opens (in the editor), deletes and uploads them.
//
// A creature whose save file cannot be read is listed without a preview and can only be
// deleted; one whose stored progress cannot be read is listed as damaged, and opening it asks
// whether to start its progress afresh instead of failing.

#include <string>

#include "game/menu/creatures_holder.h"
#include "game/menu/local_creature_holder.h"

namespace MainMenu {

class LocalCreaturesHolder : public CreaturesHolder<LocalCreatureHolder, std::string> {
    ENGINE_COMPONENT(LocalCreaturesHolder)
public:
    static constexpr const char* loadingToast = "Loading...";
    static constexpr const char* deleteTitle = "Delete this creature?";
    static constexpr const char* damagedTitle = "This creature's progress cannot be read. Start it afresh?";

    // The stored ids, newest first, become the list.
    void OnBegin() override;

    // Opens the editor on a new creature (a fresh id).
    void AddCreature();
    void EditCreature(const std::string& creatureId) { LoadEditor(creatureId); }
    // Opens the creature in the editor. A creature whose stored progress cannot be read is not
    // opened: the player is asked to start its progress afresh first.
    void LoadEditor(const std::string& creatureId);
    // Asks for confirmation, then RemoveCreature.
    void TryRemoveCreature(const std::string& creatureId);
    // The id leaves the stored list first, then the file goes, then the item: a listed id
    // always has its file. The progress key stays.
    void RemoveCreature(const std::string& creatureId);
    // Shares the creature under the signed-in account, with the menu's loading window as the
    // request's status; a file that cannot be read is told in a toast.
    void UploadCreature(const std::string& creatureId);
    // Stores a new stage-0 progress for the creature.
    static void StartAfresh(const std::string& creatureId);
    // Whether the creature's stored progress is there but cannot be read.
    static bool ProgressIsDamaged(const std::string& creatureId);

    // --- set in the scene ---
    // Shown while the list is empty.
    engine::Ref<engine::SceneObject> emptyNote;

    LocalCreaturesHolder() = default;
    LocalCreaturesHolder(const LocalCreaturesHolder&) = default;

private:
    void UpdateEmptyNote();
};

}  // namespace MainMenu
