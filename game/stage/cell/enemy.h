#pragma once
// Enemy: every creature of the cell stage other than the player. Enemies swim all the time.
// Each senses food that comes near through its Sensor, flees from what can eat it, chases what
// it can eat leading with its nearest jaw, bites through its mouth, and steers around obstacles
// by sweeping a sphere ahead of its body on one frame in ten. The population prepares enemies,
// copies them into the world, runs their per-frame step and removes them.
//
// Its abilities are fired by three events of this behaviour — following prey, losing its
// target, running away — to which each ability subscribes when the enemy starts; an enemy off
// screen fires none of them, so it never uses an ability where the player cannot see it.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/stage/cell/creature.h"

namespace engine {
class SpriteRenderer;
}

namespace Stage::Cell {

class Sensor;

class Enemy : public Creature {
    ENGINE_COMPONENT(Enemy)
public:
    using Action = std::function<void()>;

    // --- constants ---
    // Enemies pay twice a player's running cost for their abilities.
    static constexpr float increasedStaminaCost = 2;
    // An enemy swims at half the speed its body would give.
    static constexpr float reducedSpeed = 2;
    // The obstacle probe reaches this far beyond the body's front.
    static constexpr float defaultRayDistance = 2;
    // The enemies' jaw-eating sound.
    static constexpr unsigned char enemyEatSound = 2;
    // The probe's radius is this part of the body's half-width.
    static constexpr float probeWidthFactor = 0.8f;
    // Big enemies turn slower: by 1 + this per size class above 0.
    static constexpr float turningLossPerSize = 0.25f;
    // The detours tried when the way ahead is blocked: a turn of a whole degrees (drawn in
    // [50, 80)), half of it either way, and turning back.
    static constexpr int minDetour = 50, maxDetour = 80;
    static constexpr float turnBack = -180;
    // The floating health bar: its sprite is this wide at full health.
    static constexpr float healthBarWidth = 3.2f;

    // --- the creature's, made the enemy's ---
    bool IsEnemy() const override { return true; }
    // The body renderer kept at Begin.
    engine::Renderer* Renderer() const override;
    unsigned char JawEatingSound() const override { return enemyEatSound; }
    // Keeps the body renderer and the capsule's half-extents at scale 1, then the creature's.
    void Begin(CreatureBuilder& creatureBuilder, std::span<const std::shared_ptr<BuildedUpgrade>> buildedUpgrades) override;
    // The parts of its jaw upgrade are its mouths.
    void OnCreateInteractiveUpgrades(const std::shared_ptr<BuildedUpgrade>& upgrade,
                                     const std::vector<engine::Ref<InteractiveUpgrade>>& list) override;
    // The creature's, then the obstacle probe is fitted to the new body scale.
    void SetSize(int value) override;
    // The creature's; then a wound shows the health bar and full health hides it.
    void SetHealth(float value) override;
    using Creature::SetHealth;
    // Eats, then looks for the next prey.
    void Eat(Food& food) override;
    // Heals a tenth; after feeding on the player with a mouth that eats prey, it is stunned.
    void Feed(Food& food, float takedHealth) override;
    // A dead enemy is eaten no more, however long its object stays until the end of the frame.
    void OnEat(IPredator& predator) override;
    bool ShouldBeIgnored(Creature& creature) const override;
    // The creature's; the population stops running it and its object is destroyed.
    void Die() override;
    void OnBeginBlind() override;
    void OnEndBlind() override;

    // --- life ---
    using Creature::Begin;
    // Makes the sensor from the stage's sensor template (when the enemy is prepared).
    void CreateSensor(const engine::SceneObject& sensorTemplate);
    // Puts a new copy into the world at `position`, heading roughly towards the player.
    void Begin(engine::Vector3 position);
    // The per-frame step: aims at the target, probes for obstacles when `runAll`, steers.
    void RunUpdate(bool runAll);

    // --- targets ---
    // Flees from danger or follows prey; false for anything else.
    bool React(Food& food);
    // Judges its target again: one that is neither danger nor prey any more is dropped.
    void UpdateTarget(Food& food);
    bool HasTarget(const Food& food) const { return target.get() == &food; }
    // Drops the target and at once looks for other prey within the sensor's radius.
    void LoseTarget();
    // Follows `food` with its nearest mouth if that is nearer than the target is to the
    // leading mouth (always, without a target); nothing while it is lunging.
    void TryFollow(Food& food);
    void Follow(Food& food, Mouth& mouth);
    // Away from `food`, scattered by up to 90 degrees.
    void RunAway(Food& food);
    // From the leading mouth to the target; the largest float without a target.
    float GetDistanceToTarget() const;

    // --- obstacles ---
    // A detour when the way ahead is blocked.
    void TryUpdateDirection();
    // Whether the probe along `direction` meets something in the way: anything that is not
    // food, or food at least its size that it cannot eat.
    bool CastRay(engine::Vector3 direction) const;
    // Tries the five detours in a random order; keeps its course if all are blocked.
    void GetNewDirection();
    // Takes heading `rotY` if its way is free (a chase ends with the dodge).
    bool IsDirectionAvailable(float rotY);

    // --- events ---
    void AddEventOnFollow(Action action) { Add(onFollow, std::move(action)); }
    void AddEventOnLoseTarget(Action action) { Add(onLoseTarget, std::move(action)); }
    void AddEventOnRunAway(Action action) { Add(onRunAway, std::move(action)); }
    // One subscriber drawn uniformly, if there is any and the enemy is on screen.
    void InvokeEvent(const std::optional<std::vector<Action>>& list);

    // --- fields ---
    engine::Vector3 direction = engine::Vector3::forward;
    engine::Ref<Stage::Cell::Sensor> sensor;
    std::vector<engine::Ref<Mouth>> mouths;
    engine::Ref<engine::Renderer> renderer;
    engine::Ref<engine::SceneObject> healthBar;
    engine::Ref<engine::Transform> healthBarParent;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<Mouth> huntingMouth;
    engine::Ref<Food> target;
    float sphereRaycastRadius = 0, sphereRaycastDistance = 0;
    engine::Vector3 unscaledExtents;
    // Made on the first subscription.
    std::optional<std::vector<Action>> onRunAway, onFollow, onLoseTarget;
    // Whatever ate it, once it has been eaten (the record of a played run reads it).
    const IPredator* eater = nullptr;

protected:
    // A copy's subscribers are the original's abilities: the copy's own subscribe again when it
    // starts.
    void OnCopied(const engine::CloneMap& clones) override;

private:
    static void Add(std::optional<std::vector<Action>>& list, Action action);
    // Aims `direction` at the target.
    void PointTarget();
    void TryFindTarget(const Food* oldTarget);
    void UpdateHealthBar();
};

}  // namespace Stage::Cell
