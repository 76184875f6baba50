#include "game/stage/cell/effects/suck.h"

#include "engine/animation/animation_player.h"
#include "game/stage/cell/creature.h"
#include "game/stage/cell/parts/proboscis.h"

namespace Stage::Cell {

Suck::Suck(Proboscis& proboscis_, Creature& target_)
    : Effect(*proboscis_.creature, durationSeconds), target(&target_), proboscis(&proboscis_) {}

void Suck::OnBegin() {
    if (target) {
        creature.Feed(*target, damage);
        // The plain health change: no team check, so an ally of the owner is drained too.
        target->SetHealth(-damage);
    }
    if (!proboscis) return;
    if (proboscis->animation) proboscis->animation->Play();
    if (proboscis->collider) proboscis->collider->SetEnabled(false);
}

void Suck::OnEnd() {
    if (proboscis && proboscis->collider) proboscis->collider->SetEnabled(true);
}

}  // namespace Stage::Cell
