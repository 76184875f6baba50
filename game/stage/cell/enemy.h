#pragma once
// Enemy: every creature of the cell stage other than the player. Its abilities are fired by
// three events of its behaviour — following prey, losing its target, running away — to which
// each ability subscribes when the enemy starts; an enemy off screen fires none of them, so it
// never uses an ability where the player cannot see it.
//
// This is the events' part of the enemy; sensing, fleeing, following and biting belong to the
// population's enemy behaviour, which fires them.

#include <functional>
#include <optional>
#include <vector>

#include "game/stage/cell/creature.h"

namespace Stage::Cell {

class Enemy : public Creature {
    ENGINE_COMPONENT(Enemy)
public:
    using Action = std::function<void()>;

    // Enemies pay twice a player's running cost for their abilities.
    static constexpr float increasedStaminaCost = 2;
    // The enemies' jaw-eating sound.
    static constexpr unsigned char enemyEatSound = 2;

    bool IsEnemy() const override { return true; }
    unsigned char JawEatingSound() const override { return enemyEatSound; }

    // --- events ---
    void AddEventOnFollow(Action action) { Add(onFollow, std::move(action)); }
    void AddEventOnLoseTarget(Action action) { Add(onLoseTarget, std::move(action)); }
    void AddEventOnRunAway(Action action) { Add(onRunAway, std::move(action)); }
    // One subscriber drawn uniformly, if there is any and the enemy is on screen.
    void InvokeEvent(const std::optional<std::vector<Action>>& list);

    // Made on the first subscription.
    std::optional<std::vector<Action>> onRunAway, onFollow, onLoseTarget;

protected:
    // A copy's subscribers are the original's abilities: the copy's own subscribe again when it
    // starts.
    void OnCopied(const engine::CloneMap& clones) override;

private:
    static void Add(std::optional<std::vector<Action>>& list, Action action);
};

}  // namespace Stage::Cell
