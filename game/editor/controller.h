#pragma once
// CreatureEditor::Controller: the owner of the creature being edited. It keeps the save slot
// and the builder that shows its creature, the DNA points left to spend, the set of upgrade
// types on the creature, the editor's input (Control) and window stack (UI), and the history of
// edits that undo and redo walk. One per editor scene; it begins when the scene starts.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/app/save_slot.h"
#include "game/creature/upgrade_info.h"
#include "game/editor/edit_history.h"

class CreatureBuilder;
namespace Stage {
class CreatureSave;
namespace Cell {
class UpgradeSave;
}
}  // namespace Stage

namespace CreatureEditor {

class CameraController;
class Control;
class CreatureEditorBehaviour;
class CreatureStage;
class Stock;
class UI;

class Controller : public engine::Behaviour {
    ENGINE_COMPONENT(Controller)
    // The DNA points one upgrade level costs.
    static constexpr int levelCost = 10;

    Controller();
    // A copy is a new controller that has not begun: a creature, its builder and its input
    // belong to one scene.
    Controller(const Controller& other);
    ~Controller() override;

    // --- beginning ---
    // Places the camera, sets the budget, builds the slot's creature (charging its upgrades and
    // levels), then begins the control and the UI.
    void Begin(CreatureStage& creatureStage);

    // --- DNA ---
    int DNA() const { return dna; }
    void SetDNA(int value);
    // DNA minus value; the creature-building window's label follows.
    void Pay(int value);
    void Refund(int value) { Pay(-value); }
    // False, and nothing changes, when DNA is less than value.
    bool TryPay(int value);
    // The upgrade's cost; a one-time purchase only with its first object (`added`) or its last
    // (`removed`).
    void Pay(const UpgradeInfo& upgradeInfo, bool added);
    void Refund(const UpgradeInfo& upgradeInfo, bool removed);
    // level x 10 when the upgrade's level can change, else 0.
    static int GetUpgradeLevelCost(const UpgradeInfo& upgradeInfo, const Stage::Cell::UpgradeSave& upgradeSave);
    // The last object of the upgrade went: its levels are given back and its type leaves the set.
    void OnRemoveUpgrade(const UpgradeInfo& upgradeInfo, const Stage::Cell::UpgradeSave& upgradeSave);

    // --- upgrade types on the creature ---
    // The stage's info for the id; none for an id the stage does not offer.
    std::shared_ptr<UpgradeInfo> GetUpgradeInfo(std::string_view upgradeId) const;
    // Adds to the set (adding twice keeps one entry); false for an id the stage does not offer.
    bool TryAddUpgradeInfo(std::string_view upgradeId);
    bool TryAddUpgradeInfo(const std::shared_ptr<UpgradeInfo>& upgradeInfo);
    void RemoveUpgradeInfo(const UpgradeInfo& upgradeInfo);
    // A Default part always fits; another body part only while no other type of it is on the
    // creature (one kind of Jaw).
    bool IsBodyPartValid(const UpgradeInfo& upgradeInfo) const;
    // The stage has a button for each of the first five abilities only: an ability upgrade
    // fits while fewer than five kinds of ability are on the creature, or when its kind is one
    // of them already. Any other upgrade always fits.
    bool IsAbilityValid(const UpgradeInfo& upgradeInfo) const;
    // Whether the edited creature has an upgrade with that id.
    bool HasUpgrade(std::string_view upgradeId) const;

    // --- the creature ---
    // The save being edited: the one the builder shows.
    Stage::CreatureSave& CreatureSave() const;

    // --- saving and leaving ---
    // Lists the creature's id with the local creatures and writes the slot (file first).
    void Save();
    // Save(), then the toast "Loading...".
    void PrepareToLoadScene();
    // The creature differs from what was last saved (or loaded).
    bool HasUnsavedChanges() const;
    // The back key: closes the top popup, or leaves for the menu, asking first when there are
    // unsaved changes.
    void Leave();

    // --- undo ---
    // Records the creature as it is now when it changed since the last record.
    void RecordEdit();
    // Back to the state before the last edit / forward again; false when there is none or a
    // drag is in progress.
    bool Undo();
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    // Shows the creature as the save now says, charging nothing: the model, its upgrades, its
    // texture, and the phase's handles. `bodyChanged`: the bones' sizes differ from what the
    // model shows, so the body's surface must be baked again before a part is placed on it.
    void Rebuild(bool bodyChanged = true);
    // Bakes the body's surface that placing measures against, when the body changed since it
    // was last baked. Baking is most of the cost of showing a changed body, and only placing
    // needs the surface, so an undo leaves it to the next placement.
    void UpdateBodyCollider();
    // Bakes it now (the creature-building window opens on a body that was just shaped).
    void BakeBodyCollider();

protected:
    void Update() override;

public:
    // A slot to edit in place of the open creature's file (a creature opened from a file); the
    // next Begin takes it.
    static inline std::optional<SaveSlot> nextSlot;

    // --- set in the scene ---
    engine::Ref<CameraController> cameraController;
    engine::Ref<Stock> stock;
    engine::Ref<UI> ui;

    // --- made by Begin ---
    std::unique_ptr<Control> control;
    std::unique_ptr<CreatureEditorBehaviour> behaviour;
    std::unique_ptr<CreatureBuilder> creatureBuilder;
    engine::Ref<CreatureStage> creatureStage;
    SaveSlot saveSlot;
    // One entry per upgrade type with at least one object on the creature, by id.
    std::map<std::string, std::shared_ptr<UpgradeInfo>, std::less<>> upgradesInfo;
    EditHistory history;

private:
    void BuildCreature();
    // One step back or forward along the history.
    bool Step(const EditHistory::State* (EditHistory::*move)());
    void ApplyState(const EditHistory::State& state);
    EditHistory::State CurrentState() const;

    // The DNA points still to spend; negative only when a stored creature costs more than the
    // budget.
    int dna = 0;
    // The save text as last written or loaded.
    std::string savedText;
    // The body changed since its surface was last baked.
    bool bodyColliderOutdated = false;
};

}  // namespace CreatureEditor
