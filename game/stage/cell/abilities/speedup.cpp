/*
 * Trades the creature's own steering for a faster one while stamina lasts: beginning installs the
 * behaviour held inside the ability and starts the paying loop, and ending gives the steering
 * back.
 */
#include "game/stage/cell/abilities/speedup.h"

#include "game/stage/cell/enemy.h"

namespace Stage::Cell {

void Speedup::Behaviour::Move(engine::Vector3 direction) { creature->SetRotationTarget(direction); }

void Speedup::OnCopied(const engine::CloneMap& clones) {
    MovementAbility::OnCopied(clones);
    // The behaviour holds a plain pointer, so it is set again from the copy's creature after the
    // base call; otherwise steering the copy would turn the original.
    behaviour.creature = creature.get();
}

void Speedup::Initialize(const InitializationData& data) {
    Ability::Initialize(data);
    objectsHolder = AnimatedObjectsHolder(*data.buildedUpgrade);
    SetCosts(data, 10, 25);
    behaviour.creature = data.creature;
}

void Speedup::AssignToEnemyEvent(Enemy& enemy) {
    enemy.AddEventOnRunAway(StartByEnemyAction());
    enemy.AddEventOnFollow(StartByEnemyAction());
}

bool Speedup::Check() const { return Ability::Check() && creature->IsDefaultBehaviour(); }

void Speedup::OnBegin() {
    creature->BeginBehaviour(behaviour);
    objectsHolder.PlayAnimation("active");
    Use();
}

engine::Routine Speedup::Useage() {
    while (true) {
        if (!PayStep()) co_return;
        co_await engine::NextFixedStep{};
    }
}

void Speedup::OnEnd() {
    creature->EndBehaviour(behaviour);
    objectsHolder.PlayAnimation("idle");
}

}  // namespace Stage::Cell
