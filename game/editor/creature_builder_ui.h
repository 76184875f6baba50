#pragma once
// CreatureBuilderUI: the creature-building window: the upgrades list and the appearance panel
// (one at a time, chosen with a two-way switch), the DNA label, the footer, the upgrade
// information window and the two size panels. Opening it builds the body's collider, which
// placing measures against, and starts picking upgrades.

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/creature/upgrade_object_data.h"
#include "game/editor/window.h"

class BuildedUpgrade;
namespace engine {
class Text;
}

namespace CreatureEditor {

class AppearancePanel;
class Footer;
class Switcher;
class UpgradeInfo;
class UpgradeInformation;
class UpgradePanel;
class UpgradesPanel;

class CreatureBuilderUI : public Window {
    ENGINE_COMPONENT(CreatureBuilderUI)
    void OnOpen() override;

    // --- leaving for the stage ---
    // Saves, shows "Loading..." and loads the cell stage with the saved creature.
    void Apply();
    void LoadTestDrive() { Apply(); }

    // --- the DNA label ---
    void UpdateDNA();

    // --- upgrade windows ---
    void OpenUpgradeInformation(const UpgradeInfo& upgradeInfo);
    void CloseUpgradeInformation();
    // Only for an upgrade whose size can change: the panel with a level picker when its level
    // can change too.
    void TryOpenUpgradePanel(std::shared_ptr<BuildedUpgrade> buildedUpgrade, const UpgradeObjectData& upgradeObjectData);
    // The size panel, if one is open, closes (its size is stored).
    void CloseUpgradePanels();

    // --- set in the scene ---
    engine::Ref<AppearancePanel> appearancePanel;
    engine::Ref<UpgradesPanel> upgradesPanel;
    engine::Ref<Footer> footer;
    engine::Ref<UpgradePanel> upgradePanel, upgradePanelWithLevel;
    engine::Ref<UpgradeInformation> upgradeInformation;
    engine::Ref<Switcher> switcher;
    engine::Ref<engine::Text> dnaLabel;
};

}  // namespace CreatureEditor
