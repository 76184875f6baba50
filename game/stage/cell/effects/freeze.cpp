/*
 * Adds a shell's life to the stun: copied under the creature, animated, destroyed. Without a
 * template the creature is still stunned and the shell steps skip themselves.
 */
#include "game/stage/cell/effects/freeze.h"

namespace Stage::Cell {

Freeze::Freeze(Creature& creature_, engine::SceneObject& iceTemplate_) : Stun(creature_), iceTemplate(&iceTemplate_) {}

void Freeze::OnBegin() {
    Stun::OnBegin();
    if (!iceTemplate) return;
    engine::SceneObject& copy = engine::Instantiate(*iceTemplate, &creature.transform(), false);
    // Kept apart from `ice`, so the copy is destroyed even if no player was found in it.
    shell_ = &copy;
    ice = copy.GetComponentInChildren<engine::AnimationPlayer>(true);
    if (ice) ice->Play();
}

void Freeze::OnEnd() {
    Stun::OnEnd();
    if (shell_) engine::Destroy(*shell_);
    shell_ = nullptr;
    ice = nullptr;
}

void Freeze::OnReset() {
    if (!ice) return;
    ice->Stop();
    ice->Play();
}

}  // namespace Stage::Cell
