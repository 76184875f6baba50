/*
 * Fills the two labels from an upgrade, telling GetCost whether the creature already has it;
 * without an editor controller the upgrade counts as not owned.
 */
#include "game/editor/upgrade_information.h"

#include <string>

#include "engine/ui/text.h"
#include "game/creature/upgrade_info.h"
#include "game/editor/controller.h"

namespace CreatureEditor {

void UpgradeInformation::Begin(const UpgradeInfo& upgradeInfo) {
    Controller* controller = GetController();
    const bool has = controller && controller->HasUpgrade(upgradeInfo.Id());
    if (id) id->text = upgradeInfo.Id();
    if (cost) cost->text = std::to_string(upgradeInfo.GetCost(has));
}

}  // namespace CreatureEditor
