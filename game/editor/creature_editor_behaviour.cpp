/*
 * Makes each built upgrade's objects editable and, in the start phase, charges for them. The hook
 * that takes an id must run first: it stores the upgradeInfo that the container and the level
 * charge dereference.
 */
#include "game/editor/creature_editor_behaviour.h"

#include <cassert>

#include "engine/core/scene_object.h"
#include "game/creature/cell_upgrade_save.h"
#include "game/creature/upgrades_builder.h"
#include "game/editor/controller.h"
#include "game/editor/creature_stage.h"
#include "game/editor/upgrade_object.h"

namespace CreatureEditor {

void CreatureEditorBehaviour::OnCreateUpgrades(const std::string& upgradeId) {
    upgradeInfo = controller.GetUpgradeInfo(upgradeId);
    assert(upgradeInfo && "the stage offers no such upgrade");
}

void CreatureEditorBehaviour::OnCreateUpgrade(BuildedUpgrade::Data& data) {
    UpgradesBuilder::CreateUpgradeContainer(*upgradeInfo, *data.sceneObject);
}

void CreatureEditorBehaviour::OnCreateUpgrades(const std::shared_ptr<BuildedUpgrade>& upgrade) {
    controller.TryAddUpgradeInfo(upgrade->Id());
    const bool oneTimePurchase = upgrade->schema->oneTimePurchase;
    bool first = true;
    for (BuildedUpgrade::Object& object : upgrade->objects) {
        auto& main = object.first.sceneObject->AddComponent<UpgradeObject>();
        UpgradeObjectData placed = object.first.data;
        // The position comes from the object's transform, in place of the one in its build data.
        placed.SetPosition(object.first.transform->position());
        main.SetData(placed);
        if (object.second) {
            auto& twin = object.second->sceneObject->AddComponent<UpgradeObject>();
            twin.reflection = true;
            twin.sibling = &main;
            main.sibling = &twin;
        }
        // A mirrored pair is one entry and pays once. Three entries at 20 DNA cost 60, or 20 as a
        // one-time purchase.
        if (startPhase && (!oneTimePurchase || first)) controller.Pay(upgrade->schema->dna);
        first = false;
    }
    // Levels are charged once per upgrade, however many objects it has.
    if (startPhase)
        controller.Pay(Controller::GetUpgradeLevelCost(*upgradeInfo, dynamic_cast<const Stage::Cell::UpgradeSave&>(*upgrade->save)));
}

}  // namespace CreatureEditor
