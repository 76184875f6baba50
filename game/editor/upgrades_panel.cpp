/*
 * Turns a press on a list item into a drag of a new upgrade object. The list reports to this
 * panel, which takes the item's name as the upgrade id, starts the drag and hands the current
 * press to the mouse controller.
 */
#include "game/editor/upgrades_panel.h"

#include "engine/input/input.h"
#include "game/editor/control.h"
#include "game/editor/controller.h"
#include "game/input/mouse_controller.h"

namespace CreatureEditor {

void UpgradesPanel::Begin(Controller& controller_) {
    controller = &controller_;
    if (categoryPicker) categoryPicker->Begin(*this);
}

void UpgradesPanel::OnPointerOverItem(CategoryPicker&, const CategoryPicker::Item& item) { OnPointerOverItem(item.Name()); }

void UpgradesPanel::OnPointerOverItem(const std::string& upgradeId) {
    // A drag already under way keeps further reports from starting another.
    if (!controller || !controller->control || controller->control->IsChangingUpgrade()) return;
    if (!controller->GetUpgradeInfo(upgradeId)) return;
    Control& control = *controller->control;
    control.BeginChangingUpgrade(upgradeId);
    // The press began over the list: from now on it drives the new drag.
    control.mouseController->ActivePointer(engine::Input::mousePosition());
}

}  // namespace CreatureEditor
