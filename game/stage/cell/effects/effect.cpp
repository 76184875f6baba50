#include "game/stage/cell/effects/effect.h"

#include "game/app/global_info.h"
#include "game/stage/cell/creature.h"

namespace Stage::Cell {

Effect::Effect(Creature& creature_, float durationSeconds)
    : creature(creature_), duration(static_cast<int>(durationSeconds * static_cast<float>(GlobalInfo::fps))) {}

void Effect::Update() {
    progress += 1;
    if (progress >= duration) End();
}

void Effect::End() {
    // Leaving the list may drop the creature's hold on this effect.
    std::shared_ptr<Effect> keep = weak_from_this().lock();
    creature.RemoveEffect(*this);
    OnEnd();
}

void Effect::Reset() {
    progress = 0;
    OnReset();
}

}  // namespace Stage::Cell
