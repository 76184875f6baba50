#pragma once
// CreatureBuilderBehavour: the cell stage's assembly hooks. While a creature is built it turns
// its upgrades into what the creature can do in play: abilities (the component registered as
// "Stage.Cell." + the upgrade id), interactive parts copied onto every placed object (turned
// 180 degrees on a mirrored one), and speed and agility improvements. One instance serves every
// creature of a stage, one creature at a time.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/creature/builded_creatures.h"

namespace Stage::Cell {

class Ability;
class Controller;
class Creature;
class InteractiveUpgrade;
class StageStock;

class CreatureBuilderBehavour : public BuildedCreatures::Behaviour {
public:
    // The full type name of an ability class is this prefix and the upgrade id.
    static constexpr const char* abilityNamespace = "Stage.Cell.";
    // An improvement's factor grows by this per upgrade level.
    static constexpr float improvementPerLevel = 0.5f;

    CreatureBuilderBehavour(Controller& controller, StageStock& stageStock);

    void OnCreateUpgrade(BuildedUpgrade::Data& data) override { (void)data; }
    void OnCreateUpgrades(const std::string& upgradeId) override { (void)upgradeId; }
    // Abilities, interactive parts and improvements of one built upgrade.
    void OnCreateUpgrades(const std::shared_ptr<BuildedUpgrade>& upgrade) override;
    // Fresh lists, and the creature's base values.
    void OnCreateCreature(engine::Component& creature) override;
    // Hands the results to the creature and begins it.
    void OnCreatureCreated(CreatureBuilder& creatureBuilder) override;

    Controller* controller;
    StageStock* stageStock;
    Creature* creature = nullptr;
    std::vector<std::shared_ptr<BuildedUpgrade>> buildedUpgrades;
    std::vector<engine::Ref<Ability>> abilities;
    std::vector<engine::Ref<InteractiveUpgrade>> interactiveUpgrades;

private:
    void CreateInteractiveUpgrades(const std::shared_ptr<BuildedUpgrade>& upgrade);
    void CreateAbility(const std::shared_ptr<BuildedUpgrade>& upgrade);
};

}  // namespace Stage::Cell
