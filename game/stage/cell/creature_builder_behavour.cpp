/*
 * Collects what a creature's upgrades give it while the creature is being built, then hands it
 * over in one step. The hooks share one set of lists and depend on their order: OnCreateCreature
 * binds the creature and empties the lists, OnCreateUpgrades then adds to them upgrade by upgrade,
 * and OnCreatureCreated copies them into the creature and begins it. Parts and ability components
 * are attached to the scene objects at once; only the creature's own lists wait for the end.
 */
#include "game/stage/cell/creature_builder_behavour.h"

#include <cassert>
#include <limits>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/creature/cell_upgrade_save.h"
#include "game/creature/creature_build_error.h"
#include "game/stage/cell/abilities/ability.h"
#include "game/stage/cell/creature.h"
#include "game/stage/cell/parts/interactive_upgrade.h"

namespace Stage::Cell {

namespace {
// Holds the parts of one upgrade: its copies and their mirror twins.
constexpr std::size_t partsPerUpgrade = 2;
// A starting reservation, not a limit: the list grows when a creature has more parts.
constexpr std::size_t interactiveUpgradesCapacity = 4;
constexpr float mirroredPartTurn = 180;
}  // namespace

CreatureBuilderBehavour::CreatureBuilderBehavour(Controller& controller_, StageStock& stageStock_)
    : controller(&controller_), stageStock(&stageStock_) {}

void CreatureBuilderBehavour::OnCreateCreature(engine::Component& component) {
    creature = dynamic_cast<Creature*>(&component);
    assert(creature && "the cell stage builds only cell creatures");
    buildedUpgrades = {};
    abilities = {};
    interactiveUpgrades = {};
    interactiveUpgrades.reserve(interactiveUpgradesCapacity);
    // Base values must be in place before the upgrades, because AddImporvement multiplies the
    // speeds it finds.
    creature->Begin(*controller);
}

void CreatureBuilderBehavour::OnCreateUpgrades(const std::shared_ptr<BuildedUpgrade>& upgrade) {
    buildedUpgrades.push_back(upgrade);
    // Parts and improvement are independent: one upgrade can bring both, and its parts are then
    // made first.
    if (upgrade->schema->template_) CreateInteractiveUpgrades(upgrade);
    switch (upgrade->schema->improvement) {
        case Improvement::None:
            break;
        case Improvement::Ability:
            CreateAbility(upgrade);
            break;
        case Improvement::Agility:
        case Improvement::Speed: {
            const auto* save = dynamic_cast<const Stage::Cell::UpgradeSave*>(upgrade->save.get());
            assert(save && "an improvement upgrade without a cell-stage save");
            // Level 0 gives a factor of 1 and level 2 gives 1 + 0.5 x 2 = 2, which AddImporvement
            // turns into 2.4 times the speed or 4 times the turning speed.
            creature->AddImporvement(upgrade->schema->improvement, 1 + improvementPerLevel * static_cast<float>(save->level));
            break;
        }
    }
}

void CreatureBuilderBehavour::CreateInteractiveUpgrades(const std::shared_ptr<BuildedUpgrade>& upgrade) {
    std::vector<engine::Ref<InteractiveUpgrade>> list;
    list.reserve(partsPerUpgrade);
    const engine::SceneObject& partTemplate = *upgrade->schema->template_;
    upgrade->ForEachObject([&](BuildedUpgrade::Data& data, bool reflection) {
        engine::SceneObject& copy = engine::Instantiate(partTemplate, data.transform.get(), false);
        if (reflection) copy.transform().SetLocalRotation(engine::Quaternion::Euler(0, mirroredPartTurn, 0));
        InteractiveUpgrade* part = copy.GetComponent<InteractiveUpgrade>();
        if (!part)
            throw CreatureBuildError("upgrades[" + upgrade->Id() + "]", "has an interactive template without an interactive part");
        list.emplace_back(part);
        part->Begin(*creature, data);
    });
    // The base creature keeps nothing from this call, so the parts are also gathered for
    // OnCreatureCreated.
    creature->OnCreateInteractiveUpgrades(upgrade, list);
    interactiveUpgrades.insert(interactiveUpgrades.end(), list.begin(), list.end());
}

void CreatureBuilderBehavour::CreateAbility(const std::shared_ptr<BuildedUpgrade>& upgrade) {
    const std::string typeName = abilityNamespace + upgrade->Id();
    auto* ability = dynamic_cast<Ability*>(creature->sceneObject().AddComponent(typeName));
    if (!ability) throw CreatureBuildError("upgrades[" + upgrade->Id() + "]", "names no ability class " + typeName);
    ability->Initialize(Ability::InitializationData(upgrade, *creature, *stageStock));
    abilities.emplace_back(ability);
}

void CreatureBuilderBehavour::OnCreatureCreated(CreatureBuilder& creatureBuilder) {
    // Both lists are assigned before Begin, so whatever Begin runs finds them filled.
    creature->abilities = abilities;
    creature->interactiveUpgrades = interactiveUpgrades;
    creature->Begin(creatureBuilder, buildedUpgrades);
}

}  // namespace Stage::Cell
