#pragma once
// Jaw: a mouth that lunges at food smaller than its creature and bites whatever else it touches.

#include "engine/animation/animation_player.h"
#include "engine/core/ref.h"
#include "game/stage/cell/parts/mouth.h"

namespace Stage::Cell {

class Jaw : public Mouth {
    ENGINE_COMPONENT(Jaw)
public:
    static constexpr float damage = 10;

    // Not ignored by the owner and smaller than it.
    bool IsEatable(Food& food) const override;
    void OnBegin(BuildedUpgrade::Data& data) override { animation = data.Animation(); }

    // The placed object's animation player: its default clip is the bite.
    engine::Ref<engine::AnimationPlayer> animation;

protected:
    // Food it can eat: the owner lunges at it. Any other creature: a bite of 10.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Stage::Cell
