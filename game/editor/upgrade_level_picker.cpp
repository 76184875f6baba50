/*
 * Trades DNA points for levels of one upgrade. One Begin supplies the controller that pays, the
 * other the upgrade's save; AddLevel and RemoveLevel do nothing until both are set. Both go
 * through ChangeLevel, which writes the save and refreshes the buttons and bar.
 */
#include "game/editor/upgrade_level_picker.h"

#include "engine/ui/button.h"
#include "game/creature/builded_upgrade.h"
#include "game/creature/cell_upgrade_save.h"
#include "game/editor/controller.h"
#include "game/ui/progress_bar.h"
#include "game/ui/toast.h"

namespace CreatureEditor {

void UpgradeLevelPicker::Begin(Controller& controller_) { controller = &controller_; }

void UpgradeLevelPicker::Begin(const BuildedUpgrade& buildedUpgrade) {
    // The cast gives null for a save of another type; the picker then ignores its buttons and
    // Level is 0.
    upgradeSave = std::dynamic_pointer_cast<Stage::Cell::UpgradeSave>(buildedUpgrade.save);
    // A change of 0 only refreshes the controls for the new upgrade.
    ChangeLevel(0);
}

int UpgradeLevelPicker::Level() const { return upgradeSave ? upgradeSave->level : 0; }

void UpgradeLevelPicker::ChangeLevel(int difference) {
    if (!upgradeSave) return;
    upgradeSave->level += difference;
    if (minusButton) minusButton->SetInteractable(upgradeSave->level != 0);
    if (plusButton) plusButton->SetInteractable(upgradeSave->level != maxLevel);
    if (progressBar) progressBar->SetProgress(static_cast<float>(upgradeSave->level) / static_cast<float>(maxLevel));
}

void UpgradeLevelPicker::AddLevel() {
    if (!controller || !upgradeSave || upgradeSave->level >= maxLevel) return;
    if (controller->TryPay(Controller::levelCost)) {
        ChangeLevel(1);
        controller->RecordEdit();
    } else
        Toast::Show("Not enough DNA points");
}

void UpgradeLevelPicker::RemoveLevel() {
    if (!controller || !upgradeSave || upgradeSave->level <= 0) return;
    controller->Refund(Controller::levelCost);
    ChangeLevel(-1);
    controller->RecordEdit();
}

}  // namespace CreatureEditor
