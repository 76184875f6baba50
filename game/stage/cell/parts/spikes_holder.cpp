/*
 * Deals spike damage with a separate pause for each victim: a hit that lands starts a routine that
 * keeps the victim in the shared set for the length of the break.
 */
#include "game/stage/cell/parts/spikes_holder.h"

#include "engine/core/scene_object.h"
#include "game/stage/cell/creature.h"

namespace Stage::Cell {

void SpikesHolder::OnCopied(const engine::CloneMap& clones) {
    Behaviour::OnCopied(clones);
    creatures.clear();
}

void SpikesHolder::Attack(Creature& victim) {
    const engine::Ref<Creature> key(&victim);
    if (!creature || creatures.contains(key)) return;
    // A hit that TrySetHealth turns down starts no pause.
    if (victim.TrySetHealth(*creature, -static_cast<float>(damage))) StartRoutine(Break(key));
}

engine::Routine SpikesHolder::Break(engine::Ref<Creature> victim) {
    creatures.insert(victim);
    for (int step = 0; step < breakDuration; ++step) co_await wait;
    creatures.erase(victim);
}

}  // namespace Stage::Cell
