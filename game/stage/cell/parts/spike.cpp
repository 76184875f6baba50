/*
 * Passes contacts with creatures other than bacteria to the holder that the owner's spikes share.
 */
#include "game/stage/cell/parts/spike.h"

#include "game/stage/cell/creature.h"
#include "game/stage/cell/parts/holder_of.h"
#include "game/stage/cell/parts/spikes_holder.h"

namespace Stage::Cell {

void Spike::Begin(Creature& creature, BuildedUpgrade::Data& data) {
    (void)data;
    holder = HolderOf<SpikesHolder>(creature);
}

void Spike::OnTriggerEnter(engine::Collider& other) {
    Creature* victim = nullptr;
    // Until Begin has set the holder, a contact does nothing.
    if (holder && Food::TryGet(other, victim) && !victim->Bactery()) holder->Attack(*victim);
}

}  // namespace Stage::Cell
