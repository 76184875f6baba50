#pragma once
// Spike: a sharp part that hurts every creature touching it but bacteria. Its creature's
// SpikesHolder keeps each victim from being hurt again for a moment, whichever spike it touches.

#include "engine/core/ref.h"
#include "game/stage/cell/parts/interactive_upgrade.h"

namespace Stage::Cell {

class SpikesHolder;

class Spike : public InteractiveUpgrade {
    ENGINE_COMPONENT(Spike)
public:
    UpgradeProperty Properties() const override { return UpgradeProperty::Sharp; }
    // Shares the owner's holder, adding it with the first spike.
    void Begin(Creature& creature, BuildedUpgrade::Data& data) override;

    engine::Ref<SpikesHolder> holder;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Stage::Cell
