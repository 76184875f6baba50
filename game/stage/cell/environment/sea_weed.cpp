/*
 * Multiplies a creature's speed by slowValue on entry and by its inverse on leaving, so the two
 * cancel: 0.5 * 2 = 1. The slowed_ list records what is still owed, and exit and disabling both
 * draw on it.
 */
#include "game/stage/cell/environment/sea_weed.h"

#include <algorithm>

#include "game/stage/cell/creature.h"

namespace Stage::Cell {

void SeaWeed::OnTriggerEnter(engine::Collider& other) {
    Creature* creature = nullptr;
    if (!Food::TryGet(other, creature)) return;
    creature->SetSpeedController(slowValue);
    slowed_.emplace_back(creature);
}

void SeaWeed::OnTriggerExit(engine::Collider& other) {
    Creature* creature = nullptr;
    if (!Food::TryGet(other, creature)) return;
    const auto found = std::find(slowed_.begin(), slowed_.end(), engine::Ref<Creature>(creature));
    // An exit without an entry is ignored: after OnDisable has cleared the list, a late exit would
    // otherwise double the creature's normal speed.
    if (found == slowed_.end()) return;
    slowed_.erase(found);
    creature->SetSpeedController(1 / slowValue);
}

void SeaWeed::OnDisable() {
    for (const engine::Ref<Creature>& creature : slowed_)
        if (creature) creature->SetSpeedController(1 / slowValue);
    slowed_.clear();
}

}  // namespace Stage::Cell
