#include "game/stage/cell/abilities/ability.h"

#include "game/app/global_info.h"
#include "game/creature/builded_upgrade.h"
#include "game/creature/cell_upgrade_save.h"
#include "game/stage/cell/creature.h"

namespace Stage::Cell {

int Ability::InitializationData::Level() const {
    // An ability upgrade of the cell stage is always saved with its level.
    const auto* save = dynamic_cast<const Stage::Cell::UpgradeSave*>(buildedUpgrade->save.get());
    assert(save && "an ability upgrade without a cell-stage save");
    return save->level;
}

void Ability::Initialize(const InitializationData& data) { creature = data.creature; }

void Ability::OnCreateCreature(const std::vector<std::shared_ptr<BuildedUpgrade>>& buildedUpgrades) { (void)buildedUpgrades; }

void Ability::AssignToEnemyEvent(Enemy& enemy) { (void)enemy; }

void Ability::OnBegin() { Use(); }

bool Ability::Check() const { return creature->stamina >= startCost + static_cast<float>(requiredSurplus); }

engine::Routine Ability::Useage() { co_return; }

void Ability::Begin() {
    inUse = true;
    creature->SetStamina(-startCost);
    OnBegin();
}

void Ability::End() {
    inUse = false;
    StopAllRoutines();
    OnEnd();
}

void Ability::Use() { StartRoutine(useageRoutine, Useage()); }

void Ability::StartByEnemy() {
    if (!inUse) creature->BeginAbility(*this);
}

void Ability::Stop() { creature->EndAbility(*this); }

void Ability::TryStopByEnemy() { creature->TryEndAbility(*this); }

bool Ability::CheckStamina(float amount) {
    if (creature->stamina < amount) return false;
    creature->SetStamina(-amount);
    return true;
}

bool Ability::CheckStamina(float amount, float surplus) const { return creature->stamina >= amount + surplus; }

void Ability::SetCosts(const InitializationData& data, int startCost_, float costPerSecond) {
    SetCosts(data, startCost_, costPerSecond, startCost_ + defaultSurplus);
}

void Ability::SetCosts(const InitializationData& data, int startCost_, float costPerSecond, int requiredSurplus_) {
    startCost = static_cast<float>(startCost_);
    requiredSurplus = requiredSurplus_;
    const float side = data.creature->IsEnemy() ? enemyCostMultiplier : 1.0f;
    cost = costPerSecond / static_cast<float>(GlobalInfo::fps) * (1 - costPerLevelReduction * static_cast<float>(data.Level())) * side;
}

}  // namespace Stage::Cell
