/*
 * Decides which touched creatures can be drunk from and hands those to the owner's Suck.
 */
#include "game/stage/cell/parts/proboscis.h"

#include "game/stage/cell/creature.h"

namespace Stage::Cell {

bool Proboscis::IsEatable(Food& food) const {
    // The type test must come before the cast below, which is valid only for creatures.
    if (food.ShouldBeIgnored(*creature) || food.Size() < 0 || food.Type() != FoodType::Creature) return false;
    return static_cast<const Creature&>(food).HealthState() > minHealthState;
}

void Proboscis::OnTriggerEnter(engine::Collider& other) {
    Creature* prey = nullptr;
    if (creature && Food::TryGet(other, prey) && IsEatable(*prey)) creature->Suck(*this, *prey);
}

}  // namespace Stage::Cell
