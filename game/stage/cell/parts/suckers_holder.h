#pragma once
// SuckersHolder: pulls the food that a creature's suckers caught in a straight line to the
// sucker that caught it, in 9 physics steps (0.3 s), and the creature eats it on the 9th. The
// sucker's position is read each step, so the food follows a moving creature. One holder per
// creature, on the creature's object, shared by all its suckers.

#include <unordered_map>
#include <unordered_set>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace Stage::Cell {

class Creature;
class Food;
class Sucker;

class SuckersHolder : public engine::Behaviour {
    ENGINE_COMPONENT(SuckersHolder)
public:
    static constexpr float suckingDuration = 0.3f;
    // Progress per physics step.
    static constexpr float suckingSpeed = 1.0f / 9.0f;

    // One food on its way in.
    class SuckedFood {
    public:
        SuckedFood(Sucker& sucker_, engine::Vector3 foodPosition_) : sucker(&sucker_), foodPosition(foodPosition_) {}

        engine::Ref<Sucker> sucker;
        // Where the food was when the pull began.
        engine::Vector3 foodPosition;
        // 0 to 1.
        float progress = 0;
    };

    // --- pulling ---
    // Nothing if the food is already being pulled; otherwise it stops blocking bodies and is
    // pulled toward `sucker` from this step on.
    void StartSucking(Sucker& sucker, Food& food);
    // The creature eats the food, and the pull ends.
    void Eat(Food& food);
    // The pull ends after this pass.
    void StopSucking(const engine::Ref<Food>& food);
    // The pull ends at once; the food stays passing through bodies.
    void Release(Food& food);

    std::unordered_map<engine::Ref<Food>, SuckedFood> suckedFood;
    // Foods whose pull ended during a pass, taken out of `suckedFood` after it.
    std::unordered_set<engine::Ref<Food>> bin;
    int suckedFoodAmount = 0;
    engine::Ref<Creature> creature;

protected:
    // A copy pulls nothing: the pulling routine belongs to the original.
    void OnCopied(const engine::CloneMap& clones) override;
    // Hiding the creature ends the pulling routine: every pull is called off and the food that
    // still exists blocks bodies again, so that pulls start afresh once the creature is shown.
    void OnDisable() override;

private:
    // One pass per physics step, the first at once, while anything is being pulled.
    engine::Routine Pull();
};

}  // namespace Stage::Cell
