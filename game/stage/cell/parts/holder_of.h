#pragma once
// The one holder of a kind that a creature's parts share, on the creature's object: added, with
// its creature set, by the first part that asks for it.

#include "game/stage/cell/creature.h"

namespace Stage::Cell {

template <class Holder>
Holder& HolderOf(Creature& creature) {
    if (auto* holder = creature.GetComponent<Holder>()) return *holder;
    auto& holder = creature.sceneObject().AddComponent<Holder>();
    holder.creature = &creature;
    return holder;
}

}  // namespace Stage::Cell
