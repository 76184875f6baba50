#pragma once
// Player: the player's creature. It never changes its size class (size 0, 100 health); what it
// eats fills the level's progress instead, which both enlarges its body (up to 1.5 times) and
// makes it count as bigger prey. It is bitten rather than swallowed, and its health and stamina
// are shown on the stage's bars.

#include "game/stage/cell/creature.h"

namespace Stage::Cell {

class Level;
class UI;

class Player : public Creature {
    ENGINE_COMPONENT(Player)
public:
    // Health value of the food that fills one level.
    static constexpr float meatPerLevel = 700;
    // A bite costs this much ...
    static constexpr float onEatHealthCost = 20;
    // ... plus this much per size class of the biter.
    static constexpr float onEatHealthCostPerSize = 10;
    // Part of a creature's damage the player takes.
    static constexpr float creatureDamageTaken = 0.8f;
    // Food size gained over one level's progress.
    static constexpr float progressFoodSize = 1.5f;
    // A restart never brings the player back at or below zero health, however deep the killing
    // blow went: at least this much of the bar is filled.
    static constexpr float minRestartHealth = 1;

    Stage::Cell::Level& Level() const;
    Stage::Cell::UI& UI() const;

    // --- the creature's, made the player's ---
    // The creature's; the UI's buttons; at rest; 100 health.
    void Begin(CreatureBuilder& creatureBuilder, std::span<const std::shared_ptr<BuildedUpgrade>> buildedUpgrades) override;
    // truncate(foodSize + progress x 1.5).
    int Size() const override;
    // The level's progress: the body scale is 1 + progress / 2.
    float BodySize() const override;
    unsigned char JawEatingSound() const override { return 1; }
    // Heals a tenth, and fills the level by takedHealth / 700.
    void Feed(Food& food, float takedHealth) override;
    // Bitten: 20 + 10 x the biter's size, a blood stain, and solid again.
    void OnEat(IPredator& predator) override;
    void SetHealth(float value) override;
    // 80 % of a creature's damage.
    void SetHealth(Creature& creature, float value) override;
    void SetStamina(float value) override;
    // The defeat, and the player's object hidden.
    void Die() override;
    void EndAbility(Ability& ability) override;
    void OnBeginBlind() override {}
    void OnEndBlind() override {}
    void UpdateFoodSize() {}

    // --- progress ---
    void AddProgress(float value);
    // Back after a defeat: full stamina, health refilled, shown, effects cleared.
    void Restart();

    using Creature::SetHealth;
};

}  // namespace Stage::Cell
