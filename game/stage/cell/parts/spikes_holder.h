#pragma once
// SpikesHolder: the spikes of one creature hurt a creature by 20 at most once every 6 physics
// steps, however many of them it touches; each victim has its own pause. One holder per
// creature, on the creature's object, shared by all its spikes.

#include <unordered_set>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Stage::Cell {

class Creature;

class SpikesHolder : public engine::Behaviour {
    ENGINE_COMPONENT(SpikesHolder)
public:
    // Physics steps between two hits on the same creature.
    static constexpr int breakDuration = 6;
    static constexpr int damage = 20;

    // Hurts `victim` unless it was hurt within the last 6 steps or is of the owner's team.
    void Attack(Creature& victim);

    engine::Ref<Creature> creature;
    // Creatures hurt within the last 6 steps.
    std::unordered_set<engine::Ref<Creature>> creatures;
    engine::NextFixedStep wait;

protected:
    // A copy starts with no pauses: the routines that end them belong to the original.
    void OnCopied(const engine::CloneMap& clones) override;
    // Hiding the creature ends the routines that end the pauses, so the pauses end with them.
    void OnDisable() override { creatures.clear(); }

private:
    engine::Routine Break(engine::Ref<Creature> victim);
};

}  // namespace Stage::Cell
