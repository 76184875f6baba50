#pragma once
// MainMenu::CreatureBuilderBehaviour: the menu's hooks of the creature builder. A preview is
// only looked at, so the built upgrades need nothing of the menu.

#include <memory>
#include <string>

#include "game/creature/creature_builder.h"

namespace MainMenu {

class CreatureBuilderBehaviour : public CreatureBuilder::Behaviour {
public:
    void OnCreateUpgrade(BuildedUpgrade::Data&) override {}
    void OnCreateUpgrades(const std::string&) override {}
    void OnCreateUpgrades(const std::shared_ptr<BuildedUpgrade>&) override {}
};

}  // namespace MainMenu
