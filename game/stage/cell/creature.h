#pragma once
// Stage::Cell::Creature: the base of every living thing of the cell stage: the player's creature
// and every enemy. It is itself food. It holds health, stamina, size and scale; moves and turns
// each physics step through an exchangeable steering behaviour; hosts the creature's abilities
// and its timed effects; knows its mouth and interactive parts; plays the animations of its
// body parts; and eats, is eaten, takes damage and dies.
//
// Quantities are per physics step (1/30 s): speeds in units per step, turning in degrees per
// step, effect durations in steps. Headings are degrees about the vertical axis; the creature
// never moves sideways: it travels along its own `front` turned by its heading.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/audio_objects_holder.h"
#include "game/creature/builded_upgrade.h"
#include "game/creature/upgrade_schema.h"
#include "game/stage/cell/effects/effect.h"
#include "game/stage/cell/effects/orbit_movement.h"
#include "game/stage/cell/food.h"
#include "game/stage/cell/i_predator.h"

class CreatureBuilder;

namespace engine {
class AnimationPlayer;
class Renderer;
}  // namespace engine

namespace Stage::Cell {

class Ability;
class Bounciness;
class Controller;
class CreaturesController;
class InteractiveUpgrade;
class Jaw;
class Mouth;
class Proboscis;

class Creature : public Food, public IPredator {
public:
    // --- constants ---
    static constexpr float startHp = 100;
    static constexpr float hpPerSize = 40;
    static constexpr float moveSpeed = 1.0f / 6.0f;
    static constexpr float rotationSpeed2 = 1.8f;
    static constexpr float groundedRotationTreshold = 60;
    static constexpr float spinRotationBoost = 4;
    static constexpr float chargingStaminaSpeed = 5;
    static constexpr float maxStamina = 100;
    static constexpr float scalePerSizeUnit = 0.5f;
    // Heading tolerance while spinning on the spot: the spin ends within it.
    static constexpr float spinEndTreshold = 5;
    // Damage from a smaller attacker shrinks by this much per size class below 0.
    static constexpr float smallAttackerDamagePerSize = 0.4f;
    // Eating heals by the prey's maximum health divided by this.
    static constexpr float feedHealthDivisor = 10;
    // Meat pieces a dead creature leaves beyond its size.
    static constexpr int remainsPerSize = 3;
    // The orbit of a power-up around its owner.
    static constexpr float moonDistance = 3.5f;
    static constexpr float moonDegreesPerSecond = 210;

    // The steering behaviour in force: how fast the creature moves and turns, and what it does
    // when asked to move, stop and spin. Abilities and effects bring their own.
    class Behaviour {
    public:
        virtual ~Behaviour() = default;
        // Multipliers of the creature's speed and turning speed.
        virtual float MovementSpeed() const = 0;
        virtual float RotationSpeed() const = 0;
        // A priority behaviour keeps a non-priority one aside and gives it back when it ends.
        virtual bool Priority() const { return false; }
        virtual void Move(engine::Vector3 direction) { (void)direction; }
        virtual void OnBeginMove() {}
        virtual void OnBeginSpin() {}
        virtual void OnEndMove() {}
        virtual void OnEndSpin() {}
    };

    // Moves while moving, turns on the spot while spinning, stands while stopped.
    class DefaultBehaviour : public Behaviour {
    public:
        explicit DefaultBehaviour(Creature& creature_) : creature(&creature_) {}
        float MovementSpeed() const override { return movementSpeed; }
        float RotationSpeed() const override { return rotationSpeed; }
        // Spins while the heading is off by more than the tolerance.
        void Move(engine::Vector3 direction) override;
        void OnBeginMove() override { movementSpeed = 1, rotationSpeed = 1; }
        void OnEndMove() override { movementSpeed = 0, rotationSpeed = 0; }
        void OnBeginSpin() override { movementSpeed = 0, rotationSpeed = spinRotationBoost; }
        void OnEndSpin() override { movementSpeed = 1, rotationSpeed = 1; }

        Creature* creature;
        float movementSpeed = 0, rotationSpeed = 0;
    };

    // The animation players of one body part's objects that have a "move" clip.
    class AnimatedObjectsHolder {
    public:
        AnimatedObjectsHolder(std::vector<engine::Ref<engine::AnimationPlayer>> animations_, bool hasIdle_)
            : animations(std::move(animations_)), hasIdle(hasIdle_) {}
        void Play(std::string_view name);
        void PlayMove() { Play("move"); }
        // "idle" if the part has it, else every player stops.
        void PlayIdle();

        std::vector<engine::Ref<engine::AnimationPlayer>> animations;
        bool hasIdle;
    };

    Creature();

    // --- as food (Food) ---
    engine::Vector3 Position() const override;
    void SetPosition(engine::Vector3 value) override;
    // The size it counts as when eaten: foodSize.
    int Size() const override { return foodSize; }
    FoodType Type() const override { return FoodType::Creature; }
    // A danger to the other creature if it can eat it.
    bool IsDangerousTo(Creature& creature) const override { return IsEatable(creature); }
    // Eaten: it dies (the player is bitten instead).
    void OnEat(IPredator& predator) override;
    // Immortal, or of the same team.
    bool ShouldBeIgnored(Creature& creature) const override;
    // Food's, then every interactive part is switched on / off.
    void Active() override;
    void Deactive() override;

    // --- overridable ---
    // The body model's renderer: child 1 of the model.
    virtual engine::Renderer* Renderer() const;
    virtual bool IsEnemy() const { return false; }
    // Called by the assembly once the creature is built; subclasses call it first.
    virtual void Begin(CreatureBuilder& creatureBuilder, std::span<const std::shared_ptr<BuildedUpgrade>> buildedUpgrades);
    virtual void EndAbility(Ability& ability);
    virtual void OnBeginBlind() {}
    virtual void OnEndBlind() {}
    // Which eating sound a jaw of this creature plays.
    virtual unsigned char JawEatingSound() const = 0;
    virtual void AddMouth(Mouth& mouth) { (void)mouth; }
    virtual void Eat(Food& food);
    // Heals by a tenth of the meal's health value.
    virtual void Feed(Food& food, float takedHealth);
    virtual void Die();
    // Adds `value` (negative: damage), capped at maxHealth; death at 0 or below.
    virtual void SetHealth(float value);
    // `creature` is the attacker: a smaller one deals less.
    virtual void SetHealth(Creature& creature, float value);
    // The upgrade's interactive parts, as the assembly made them; the base keeps nothing.
    virtual void OnCreateInteractiveUpgrades(const std::shared_ptr<BuildedUpgrade>& upgrade,
                                             const std::vector<engine::Ref<InteractiveUpgrade>>& list);
    // The size the body is scaled by: `size` here.
    virtual float BodySize() const { return static_cast<float>(size); }
    virtual void SetSize(int value);
    // Adds `value`, capped at 100; below 100 the recharge starts.
    virtual void SetStamina(float value);

    // --- life ---
    // The creature's base values for a stage (the assembly sets the same).
    void Begin(Controller& controller);

    // --- health ---
    // False (nothing happens) when the attacker is of this creature's team.
    bool TrySetHealth(Creature& creature, float value);
    void SetInitialHealth();
    float HealthState() const { return health / maxHealth; }
    // Ignores damage; every enemy loses interest in it.
    void EnableImmortal();
    void DisableImmortal() { immortal = false; }
    // 100 + 40 x (2 x size for size >= 0, else size).
    static float MaxHealth(int size);

    // --- size ---
    // size - 1, keeping the health fraction.
    void DecreaseSize();
    void UpdateBodyScale();
    // GetSize(BodySize x 0.5).
    float BodyScale() const;
    bool IsBiggerThan(const Food& food) const { return food.Size() < size; }
    void ChangeFoodSize(int value);
    void ResetFoodSize();
    bool Bactery() const { return Size() == -2; }

    // --- movement ---
    void TryBeginMove();
    void TryEndMove();
    void Move(engine::Vector3 direction);
    void BeginSpinning();
    void EndSpinning();
    void SetRotationTarget(engine::Vector3 direction);
    void SetRotationTarget(const Food& food);
    void SetRotationTarget(float rotY) { targetRotY = rotY; }
    // Turns the creature at once.
    void SetRotation(float rotY);
    // Aims at `direction`; true when the heading error is within the tolerance.
    bool Rotate(engine::Vector3 direction);
    void SetFront(engine::Vector3 direction);
    void ResetFront() { SetFront(engine::Vector3::forward); }
    // The direction of travel at heading rotY.
    engine::Vector3 GetDirection(float rotY) const;
    // Speed: speed x= 1.2 x levelMultiplier; Agility: rotationSpeed x= 2 x levelMultiplier.
    void AddImporvement(Improvement improvement, float levelMultiplier);
    void SetSpeedController(float multiplier) { speedController *= multiplier; }
    void EnableBounciness();
    void DisableBounciness();

    // --- behaviours ---
    void BeginBehaviour(Behaviour& b, bool movementReleted = false);
    void EndBehaviour(Behaviour& b);
    bool IsDefaultBehaviour() const { return behaviour == defaultBehaviour.get(); }

    // --- abilities ---
    void TryBeginAbility(int id);
    // Ends it if it is in use (the button toggles), else begins it.
    void TryBeginAbility(Ability& ability);
    // Unless stunned, and if the ability's check passes.
    void BeginAbility(Ability& ability);
    void TryEndAbility(Ability& ability);
    void CancelAbilities();

    // --- effects ---
    // Restarts an equal effect instead (false), or adds it (true unless stunned).
    bool TryAddEffect(std::shared_ptr<Effect> effect);
    // Refused while stunned; a stun-type effect first cancels every effect and ability.
    void AddEffect(std::shared_ptr<Effect> effect);
    void RemoveEffect(Effect& effect);
    void CancelEffects();
    bool HasEffect(Effect::Name name) const;
    void TryEndEffect(Effect::Name name);
    bool IsHuntig() const { return HasEffect(Effect::Name::Hunt); }
    bool IsSucking() const { return HasEffect(Effect::Name::Suck); }
    // Unless stunned: a one-step stun that cancels every effect and ability.
    void ResetState();
    // Unless hunting or stunned: the jaw bites, the creature takes the jaw's facing as its front
    // and lunges at the food.
    void Hunt(Jaw& jaw, Food& food);
    // Unless sucking already: the proboscis drinks from `creature`.
    void Suck(Proboscis& proboscis, Creature& creature);
    void Blind();
    bool Stun() const { return stun; }
    void SetStun(bool value) { stun = value; }

    // --- eating ---
    // False without a mouth; else the mouth's answer.
    bool IsEatable(Food& food) const;

    // --- death ---
    void CreateRemains();
    void CreateBloodStain();

    // --- animation ---
    void PlayIdleAnimations();
    void PlayMoveAnimations();
    void PlayOneTimeAnimations();

    // --- other ---
    // `moon` circles the creature 3.5 units away at 210 degrees a second, advanced per step.
    OrbitMovement AddMoon(engine::Transform& moon);
    // The built model: child 0 of the creature.
    engine::Transform& Model() const;
    Stage::Cell::CreaturesController& CreaturesController() const;

    // --- fields (the creature's scene object and transform are its component's own) ---
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<Mouth> mouth;
    float maxHealth = 0, health = 0;
    float stamina = maxStamina;
    int size = 0;
    int foodSize = 0;
    int team = 0;
    // The creature's looped sounds (an ability's hum); made on its first frame.
    std::optional<AudioObjectsHolder> audioObjectsHolder;
    std::vector<engine::Ref<Ability>> abilities;
    std::vector<AnimatedObjectsHolder> animatedObjectsHolders;
    std::vector<engine::Ref<engine::AnimationPlayer>> oneTimeAnimations;
    engine::Ref<engine::AnimationPlayer> animation;
    std::vector<engine::Ref<InteractiveUpgrade>> interactiveUpgrades;
    Behaviour* behaviour = nullptr;
    std::shared_ptr<DefaultBehaviour> defaultBehaviour;
    Controller* controller = nullptr;
    std::vector<std::shared_ptr<Effect>> effects;
    int effectsAmount = 0;
    int improvements = 0;  // Improvement values or-ed together
    bool movementCommand = false;
    float modelScale = 1;
    float lastRotY = 0;
    float targetRotY = 0;
    float rotationSpeed = 0;
    float spinningTreshold = 0;
    float speed = 0;
    bool staminaCharging = false;
    float speedController = 1;
    bool death = false;
    bool immortal = false;
    bool moving = false;
    bool spinning = false;
    Behaviour* hiddenBehaviour = nullptr;
    engine::Vector3 front = engine::Vector3::forward;
    float angleDifference = 0;
    engine::Ref<Bounciness> bounciness;

protected:
    // A copy of a creature takes its own default behaviour (with the same speeds) into force and
    // starts without effects: running effects and pushed behaviours belong to the original.
    void OnCopied(const engine::CloneMap& clones) override;
    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;
    int PredatorSize() const override { return size; }

    void BeginMove();
    void EndMove();
    void SetAnimatedObjects(std::span<const std::shared_ptr<BuildedUpgrade>> buildedUpgrades);
    // Stamina refills at 5 per second and slows over the last 5 points.
    engine::Routine ChargeStamina();

private:
    bool stun = false;
};

}  // namespace Stage::Cell
