#pragma once
// Spinner: the creature spins on the spot at 15 degrees a physics step whatever its own turning
// speed, untouchable while it spins (damage is ignored and enemies drop it as a target) and
// pushing away the bodies that touch it. It starts only from the creature's own steering (not
// while stunned or lunging). An enemy spins when it runs away.

#include "game/stage/cell/abilities/ability.h"
#include "game/stage/cell/creature.h"

namespace Stage::Cell {

class Spinner : public Ability {
    ENGINE_COMPONENT(Spinner)
public:
    static constexpr float costPerSecond = 40;
    // Degrees per physics step.
    static constexpr float rotationSpeed = 15;

    // Neither moves nor turns by itself: the spin sets the heading.
    class Behaviour : public Creature::Behaviour {
    public:
        float MovementSpeed() const override { return 0; }
        float RotationSpeed() const override { return 0; }
    };

    // Costs: start 0, surplus 5.
    void Initialize(const InitializationData& data) override;
    void AssignToEnemyEvent(Enemy& enemy) override;
    // The spin's steering, immortal and bouncy, then the spin loop.
    void OnBegin() override;
    // Enough stamina, and the creature in its own steering.
    bool Check() const override;
    engine::Routine Useage() override;
    // The creature's steering back, mortal, not bouncy.
    void OnEnd() override;

    Behaviour behaviour;
};

}  // namespace Stage::Cell
