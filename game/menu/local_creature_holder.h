#pragma once
// MainMenu::LocalCreatureHolder: one stored creature in the local list: its preview, its state
// ("Progress damaged" when its progress cannot be read, "Cannot be read" when its save file
// cannot) and the buttons that call the list's operations with its id.

#include <string>

#include "engine/core/ref.h"
#include "game/menu/creature_holder.h"

namespace engine {
class Button;
class Text;
}

namespace MainMenu {

class LocalCreaturesHolder;

class LocalCreatureHolder : public CreatureHolder {
    ENGINE_COMPONENT(LocalCreatureHolder)
public:
    static constexpr const char* damagedLabel = "Progress damaged";
    static constexpr const char* unreadableLabel = "Cannot be read";

    enum class State { Fine, DamagedProgress, UnreadableFile };

    void Begin(Common::Pagination::Pagination<void, void>& holder_, const std::any& data) override;
    // Reads the creature again (after its progress was started afresh).
    void Refresh();
    // The upload button works for a creature that is fine while an account is signed in.
    void UpdateUploadButton();

    // --- buttons ---
    void EditCreature();
    void RemoveCreature();
    void UploadCreature();

    // --- set in the scene ---
    engine::Ref<engine::Text> stateLabel;
    engine::Ref<engine::Button> editButton, uploadButton;

    std::string creatureId;
    engine::Ref<LocalCreaturesHolder> holder;
    State state = State::Fine;
};

}  // namespace MainMenu
