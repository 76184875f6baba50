#pragma once
// Ability: an action a body part gives a cell creature (a shock, inflating, a burst of speed …).
// It is a behaviour on the creature's object, so it owns its routines. While in use it pays
// stamina every physics step through its usage routine and ends itself when the stamina runs
// out; the creature begins and ends it (its buttons toggle it, an enemy's behaviour starts it).

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class BuildedUpgrade;

namespace Stage::Cell {

class Creature;
class Enemy;
class StageStock;

class Ability : public engine::Behaviour {
public:
    // Each upgrade level lowers the running cost by 10 %.
    static constexpr float costPerLevelReduction = 0.1f;
    // Enemies pay twice a player's running cost.
    static constexpr float enemyCostMultiplier = 2;
    // Surplus the three-argument SetCosts asks for above the start cost.
    static constexpr int defaultSurplus = 5;

    // What an ability is made with when its creature is assembled.
    class InitializationData {
    public:
        InitializationData(std::shared_ptr<BuildedUpgrade> buildedUpgrade_, Creature& creature_, StageStock& stageStock_)
            : buildedUpgrade(std::move(buildedUpgrade_)), creature(&creature_), stageStock(&stageStock_) {}

        // The level of the upgrade's cell-stage save.
        int Level() const;

        const std::shared_ptr<BuildedUpgrade> buildedUpgrade;
        Creature* const creature;
        StageStock* const stageStock;
    };

    // --- overridable, in slot order ---
    // Keeps the creature.
    virtual void Initialize(const InitializationData& data);
    // Once every upgrade of the creature is built, with all of them.
    virtual void OnCreateCreature(const std::vector<std::shared_ptr<BuildedUpgrade>>& buildedUpgrades);
    // Once for an enemy, to follow its behaviour events.
    virtual void AssignToEnemyEvent(Enemy& enemy);
    // Starts the usage routine.
    virtual void OnBegin();
    virtual bool IsCancellable() const { return true; }
    // Enough stamina to start: stamina >= startCost + requiredSurplus.
    virtual bool Check() const;
    virtual void OnEnd() {}
    virtual bool IsInUse() const { return inUse; }
    // The usage routine; the base one ends at once.
    virtual engine::Routine Useage();

    // --- life ---
    // In use, the start cost paid, then OnBegin.
    void Begin();
    // Not in use, the ability's routines stopped, then OnEnd.
    void End();
    // Starts the usage routine without paying.
    void Use();
    // Asks the creature to begin it, unless it is in use.
    void StartByEnemy();
    // Asks the creature to end it unconditionally.
    void Stop();
    // Asks the creature to end it if it is in use and cancellable.
    void TryStopByEnemy();

    // --- stamina ---
    // Pays `cost` if the creature has it.
    bool CheckStamina(float cost);
    // Whether the creature has `cost` + `surplus`; pays nothing.
    bool CheckStamina(float cost, float surplus) const;
    // requiredSurplus = startCost + 5.
    void SetCosts(const InitializationData& data, int startCost, float costPerSecond);
    // cost per physics step = costPerSecond / 30 x (1 - 0.1 x level), doubled for an enemy.
    void SetCosts(const InitializationData& data, int startCost, float costPerSecond, int requiredSurplus);

    engine::Ref<Creature> creature;
    int requiredSurplus = 0;
    float startCost = 0;
    float cost = 0;
    bool inUse = false;

    static constexpr const char* useageRoutine = "Useage";
};

}  // namespace Stage::Cell
