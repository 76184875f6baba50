#pragma once
// Ability: an action a body part gives a cell creature (a shock, inflating, a burst of speed …).
// It is a behaviour on the creature's object, so it owns its routines. While in use it pays
// stamina every physics step through its usage routine and ends itself when the stamina runs
// out; the creature begins and ends it (its buttons toggle it, an enemy's behaviour starts it).

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

class BuildedUpgrade;

namespace engine {
class AnimationPlayer;
}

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

    // One placed object of the ability's upgrade; `reflection` marks the mirror twin on the other
    // side of the body.
    struct Object {
        engine::Ref<engine::Transform> transform;
        bool reflection = false;
    };
    // A placed object with the animation player of its visible model.
    struct AnimatedObject : Object {
        engine::Ref<engine::AnimationPlayer> animation;
    };

    // The placed objects of one upgrade, in the order the built upgrade lists them.
    template <class T>
    class Holder {
    public:
        int Length() const { return static_cast<int>(objects.size()); }

        // One copy of `template_` on every placed object, returning the copies' U in object
        // order. The template's own world position is the offset from the object, measured in
        // the object's scale; a mirror twin gets the offset mirrored and the copy turned 180
        // degrees about the vertical axis, so both sides face the same way off the body.
        template <class U>
        std::vector<engine::Ref<U>> CreateForEachObject(const engine::SceneObject& template_) const;

        std::vector<T> objects;
    };

    class ObjectsHolder : public Holder<Object> {
    public:
        explicit ObjectsHolder(BuildedUpgrade& buildedUpgrade);
    };

    class AnimatedObjectsHolder : public Holder<AnimatedObject> {
    public:
        AnimatedObjectsHolder() = default;
        explicit AnimatedObjectsHolder(BuildedUpgrade& buildedUpgrade);

        // Plays the clip on every object from where it stands.
        void PlayAnimation(std::string_view name);
        // Plays the clip on every object from its start (speed >= 0) or its end (speed < 0).
        void PlayAnimation(std::string_view name, float speed);
        void PlayAnimationForward(std::string_view name) { PlayAnimation(name, 1); }
        void PlayAnimationBackward(std::string_view name) { PlayAnimation(name, -1); }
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
    // An enemy event's action that starts this ability, for as long as the ability exists.
    std::function<void()> StartByEnemyAction();

    // --- stamina ---
    // Pays `cost` if the creature has it.
    bool CheckStamina(float cost);
    // The usage routines' payment for one step: pays `cost`, or stops the ability and answers
    // false (the step's work is then left undone).
    bool PayStep();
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

template <class T>
template <class U>
std::vector<engine::Ref<U>> Ability::Holder<T>::CreateForEachObject(const engine::SceneObject& template_) const {
    constexpr float mirroredTurn = 180;
    const engine::Vector3 offset = template_.transform().position();
    std::vector<engine::Ref<U>> result;
    result.reserve(objects.size());
    for (const T& object : objects) {
        engine::SceneObject& copy = engine::Instantiate(template_, object.transform.get(), true);
        const float s = object.transform->localScale().x;
        const engine::Vector3 local = offset / s;
        if (object.reflection)
            copy.transform().SetLocalPositionAndRotation(-local, engine::Quaternion::Euler(0, mirroredTurn, 0));
        else
            copy.transform().SetLocalPositionAndRotation(local, engine::Quaternion::identity);
        result.emplace_back(copy.GetComponent<U>());
    }
    return result;
}

}  // namespace Stage::Cell
