#pragma once
// CreatureEditorBehaviour: the creature builder's hooks in the editor. Every built upgrade
// object becomes pickable (upgrade layer, a capsule shaped by its info's box) and gets an
// UpgradeObject; mirror pairs are linked. While the stored creature is first built
// (`startPhase`) the hooks also charge the budget for what the creature carries.

#include <memory>
#include <string>

#include "game/creature/creature_builder.h"

namespace CreatureEditor {

class Controller;
class UpgradeInfo;

class CreatureEditorBehaviour : public CreatureBuilder::Behaviour {
public:
    explicit CreatureEditorBehaviour(Controller& controller_, bool startPhase_ = false)
        : controller(controller_), startPhase(startPhase_) {}

    void OnCreateUpgrade(BuildedUpgrade::Data& data) override;
    void OnCreateUpgrades(const std::string& upgradeId) override;
    void OnCreateUpgrades(const std::shared_ptr<BuildedUpgrade>& upgrade) override;

    Controller& controller;
    bool startPhase = false;
    std::shared_ptr<UpgradeInfo> upgradeInfo;
};

}  // namespace CreatureEditor
