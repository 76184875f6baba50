/*
 * Runs the life of an ability. The creature calls Begin, which pays the start cost and lets
 * OnBegin start the usage routine; that routine pays for each step through PayStep, and when a
 * payment fails the creature is asked to end the ability, which leads to End. SetCosts must have
 * fixed the costs beforehand, from the upgrade's level and the creature's side. The holders
 * collect the upgrade's placed objects, so that a subclass can attach effects to them or play
 * clips on them.
 */
#include "game/stage/cell/abilities/ability.h"

#include <cassert>

#include "engine/animation/animation_player.h"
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

Ability::ObjectsHolder::ObjectsHolder(BuildedUpgrade& buildedUpgrade) {
    buildedUpgrade.ForEachObject([this](BuildedUpgrade::Data& data, bool reflection) {
        objects.push_back(Object{data.transform, reflection});
    });
}

Ability::AnimatedObjectsHolder::AnimatedObjectsHolder(BuildedUpgrade& buildedUpgrade) {
    buildedUpgrade.ForEachObject([this](BuildedUpgrade::Data& data, bool reflection) {
        AnimatedObject object;
        object.transform = data.transform;
        object.reflection = reflection;
        object.animation = data.Animation();
        objects.push_back(object);
    });
}

void Ability::AnimatedObjectsHolder::PlayAnimation(std::string_view name) {
    for (AnimatedObject& object : objects)
        if (object.animation) object.animation->Play(name);
}

void Ability::AnimatedObjectsHolder::PlayAnimation(std::string_view name, float speed) {
    for (AnimatedObject& object : objects) {
        if (!object.animation) continue;
        engine::AnimationPlayer::State* state = object.animation->GetState(name);
        if (!state) continue;
        // Backward play has to start from the clip's end: at speed -1 a 2-second clip runs from
        // time 2 down to 0.
        state->time = speed >= 0 ? 0 : state->length();
        state->speed = speed;
        object.animation->Play(name);
    }
}

void Ability::Initialize(const InitializationData& data) { creature = data.creature; }

void Ability::OnCreateCreature(const std::vector<std::shared_ptr<BuildedUpgrade>>& buildedUpgrades) { (void)buildedUpgrades; }

void Ability::AssignToEnemyEvent(Enemy& enemy) { (void)enemy; }

void Ability::OnBegin() { Use(); }

// With Electro's start cost 15 and surplus 20 the creature needs 35 to begin, though Begin takes
// only 15.
bool Ability::Check() const { return creature->stamina >= startCost + static_cast<float>(requiredSurplus); }

engine::Routine Ability::Useage() { co_return; }

void Ability::Begin() {
    inUse = true;
    creature->SetStamina(-startCost);
    OnBegin();
}

void Ability::End() {
    // Cleared before OnEnd because Pump's deflation, started there, gives up as soon as it sees
    // inUse set.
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

bool Ability::PayStep() {
    if (CheckStamina(cost)) return true;
    Stop();
    return false;
}

std::function<void()> Ability::StartByEnemyAction() {
    // The enemy may keep this action longer than the ability exists, so it holds a Ref and tests
    // it instead of capturing a bare this.
    return [ability = engine::Ref<Ability>(this)] {
        if (ability) ability->StartByEnemy();
    };
}

bool Ability::CheckStamina(float amount, float surplus) const { return creature->stamina >= amount + surplus; }

void Ability::SetCosts(const InitializationData& data, int startCost_, float costPerSecond) {
    SetCosts(data, startCost_, costPerSecond, startCost_ + defaultSurplus);
}

void Ability::SetCosts(const InitializationData& data, int startCost_, float costPerSecond, int requiredSurplus_) {
    startCost = static_cast<float>(startCost_);
    requiredSurplus = requiredSurplus_;
    const float side = data.creature->IsEnemy() ? enemyCostMultiplier : 1.0f;
    // A player's Electro at level 1 pays 50 / 30 x 0.9 = 1.5 a step, an enemy's 3.
    cost = costPerSecond / static_cast<float>(GlobalInfo::fps) * (1 - costPerLevelReduction * static_cast<float>(data.Level())) * side;
}

}  // namespace Stage::Cell
