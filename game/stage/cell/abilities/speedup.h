#pragma once
// Speedup: a burst of speed. While it runs the creature swims three times as fast at its own
// turning speed, heading where it is steered. It starts only from the creature's own steering
// (not while stunned or lunging). An enemy speeds up when it runs away and when it follows prey.

#include "game/stage/cell/abilities/movement_ability.h"
#include "game/stage/cell/creature.h"

namespace Stage::Cell {

class Speedup : public MovementAbility {
    ENGINE_COMPONENT(Speedup)
public:
    static constexpr float speedBoost = 3;

    // Swims at three times the speed and turns toward where it is steered.
    class Behaviour : public Creature::Behaviour {
    public:
        float MovementSpeed() const override { return speedBoost; }
        float RotationSpeed() const override { return 1; }
        void Move(engine::Vector3 direction) override;

        Creature* creature = nullptr;
    };

    // Its own objects, and costs: start 10, surplus 15.
    void Initialize(const InitializationData& data) override;
    void AssignToEnemyEvent(Enemy& enemy) override;
    // The burst's steering and the objects' "active" clip, then the paying loop.
    void OnBegin() override;
    // Enough stamina, and the creature in its own steering.
    bool Check() const override;
    engine::Routine Useage() override;
    // The creature's steering back and the objects' "idle" clip.
    void OnEnd() override;

    AnimatedObjectsHolder objectsHolder;
    Behaviour behaviour;

protected:
    // The copy's behaviour steers the copy's creature.
    void OnCopied(const engine::CloneMap& clones) override;
};

}  // namespace Stage::Cell
