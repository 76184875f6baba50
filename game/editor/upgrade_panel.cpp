/*
 * Resizes one placed object live and saves the result on closing. The controller's Begin runs
 * first to set up the slider and level picker; the second Begin loads one object's data into a
 * local copy. Slider moves change that copy and rescale the scene object, and OnClose writes the
 * copy to the creature save.
 */
#include "game/editor/upgrade_panel.h"

#include "engine/ui/slider.h"
#include "game/creature/body_builder.h"
#include "game/creature/builded_upgrade.h"
#include "game/creature/creature_builder.h"
#include "game/editor/controller.h"
#include "game/editor/upgrade_level_picker.h"

namespace CreatureEditor {

void UpgradePanel::Begin(Controller& controller_) {
    controller = &controller_;
    if (upgradeSize) {
        upgradeSize->SetMinValue(static_cast<float>(minSize));
        upgradeSize->SetMaxValue(static_cast<float>(maxSize));
        upgradeSize->SetWholeNumbers(true);
        // Clearing first keeps a repeated Begin from adding a second listener.
        upgradeSize->onValueChanged.RemoveAllListeners();
        upgradeSize->onValueChanged.AddListener(engine::Ref<UpgradePanel>(this), &UpgradePanel::SetUpgradeSize);
    }
    bodyScale = controller_.creatureBuilder->bodyBuilder->Scale();
    if (upgradeLevelPicker) upgradeLevelPicker->Begin(controller_);
}

void UpgradePanel::Begin(std::shared_ptr<BuildedUpgrade> buildedUpgrade_, const UpgradeObjectData& upgradeObjectData_) {
    buildedUpgrade = std::move(buildedUpgrade_);
    upgradeObjectData = upgradeObjectData_;
    if (controller) bodyScale = controller->creatureBuilder->bodyBuilder->Scale();
    // Setting without notifying keeps this load from calling SetUpgradeSize as though the slider
    // had been moved.
    if (upgradeSize) upgradeSize->SetValueWithoutNotify(static_cast<float>(upgradeObjectData->Size()));
    if (upgradeLevelPicker) upgradeLevelPicker->Begin(*buildedUpgrade);
}

void UpgradePanel::SetUpgradeSize(float value) {
    if (!buildedUpgrade || !upgradeObjectData) return;
    upgradeObjectData->SetSize(static_cast<int>(value));
    upgradeObjectData->CopySizeTo(bodyScale, buildedUpgrade->FirstObject());
}

void UpgradePanel::OnClose() {
    if (!buildedUpgrade || !upgradeObjectData || !controller || !controller->creatureBuilder) return;
    controller->CreatureSave().UpdateUpgradeObjectData(buildedUpgrade->Id(), *upgradeObjectData);
    // The new size is one edit.
    controller->RecordEdit();
    // Dropping both makes a second OnClose return early, so one closing records one edit.
    buildedUpgrade.reset();
    upgradeObjectData.reset();
}

}  // namespace CreatureEditor
