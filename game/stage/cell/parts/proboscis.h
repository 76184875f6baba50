#pragma once
// Proboscis: a mouth that drinks from creatures that are still in good health, without eating
// them: the owner is fed and the prey drained a little at each drink.

#include "engine/animation/animation_player.h"
#include "engine/core/ref.h"
#include "game/stage/cell/parts/mouth.h"

namespace Stage::Cell {

class Proboscis : public Mouth {
    ENGINE_COMPONENT(Proboscis)
public:
    // Above this share of its health a creature is worth drinking from.
    static constexpr float minHealthState = 0.3f;

    bool EatsPrey() const override { return false; }
    // A creature the owner does not ignore, of size 0 or more, above 30 % of its health.
    bool IsEatable(Food& food) const override;
    void OnBegin(BuildedUpgrade::Data& data) override { animation = data.Animation(); }

    // The placed object's animation player: its default clip is the drink.
    engine::Ref<engine::AnimationPlayer> animation;

protected:
    // A creature it can drink from: the owner sucks it.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Stage::Cell
