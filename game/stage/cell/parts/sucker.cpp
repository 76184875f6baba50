/*
 * Decides which food the mouth can take and, on contact, hands it to the holder that OnBegin
 * stored.
 */
#include "game/stage/cell/parts/sucker.h"

#include "game/stage/cell/creature.h"
#include "game/stage/cell/parts/holder_of.h"
#include "game/stage/cell/parts/suckers_holder.h"

namespace Stage::Cell {

// Strictly smaller: a creature of size 2 refuses food of size 2.
bool Sucker::IsEatable(Food& food) const { return !food.ShouldBeIgnored(*creature) && food.Size() < creature->size; }

void Sucker::OnBegin(BuildedUpgrade::Data& data) {
    (void)data;
    holder = HolderOf<SuckersHolder>(*creature);
}

void Sucker::OnTriggerEnter(engine::Collider& other) {
    Food* food = nullptr;
    if (creature && holder && Food::TryGet(other, food) && IsEatable(*food)) holder->StartSucking(*this, *food);
}

}  // namespace Stage::Cell
