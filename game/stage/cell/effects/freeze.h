#pragma once
// Freeze: a stun inside a shell of ice. It is of the stun type, so it cancels every other effect
// and ability when it arrives, but it is its own effect: it does not merge with a Stun, and a
// second freeze while frozen restarts the time and the shell's animation.

#include "engine/animation/animation_player.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/stage/cell/effects/stun.h"

namespace Stage::Cell {

class Freeze : public Stun {
public:
    // `iceTemplate`: the shell copied onto the creature, with an animation that grows it.
    Freeze(Creature& creature, engine::SceneObject& iceTemplate);

    Name Id() const override { return Name::Freeze; }
    // As a stun; then the shell is put on the creature and its animation played.
    void OnBegin() override;
    // As a stun; then the shell is destroyed.
    void OnEnd() override;
    // Hit again while frozen: the shell's animation starts over.
    void OnReset() override;

    const engine::Ref<engine::SceneObject> iceTemplate;
    // The shell's animation player.
    engine::Ref<engine::AnimationPlayer> ice;

private:
    engine::Ref<engine::SceneObject> shell_;
};

}  // namespace Stage::Cell
