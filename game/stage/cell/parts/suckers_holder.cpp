/*
 * Draws caught food toward its sucker a little further each physics step, then feeds it to the
 * creature. StartSucking enters the food in the map, and a single Pull routine serves all entries
 * until the count falls to zero. A pull that finishes goes into the bin and lowers the count at
 * once, but its map entry stays until the pass is over.
 */
#include "game/stage/cell/parts/suckers_holder.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/stage/cell/creature.h"
#include "game/stage/cell/parts/sucker.h"

namespace Stage::Cell {

void SuckersHolder::OnCopied(const engine::CloneMap& clones) {
    Behaviour::OnCopied(clones);
    suckedFood.clear();
    bin.clear();
    suckedFoodAmount = 0;
}

void SuckersHolder::OnDisable() {
    // Foods in the bin have already finished their pull, so they are not made solid again.
    for (const auto& [food, sucked] : suckedFood)
        if (food && !bin.contains(food)) food->Active();
    suckedFood.clear();
    bin.clear();
    suckedFoodAmount = 0;
}

void SuckersHolder::StartSucking(Sucker& sucker, Food& food) {
    const engine::Ref<Food> key(&food);
    if (suckedFood.contains(key)) return;
    suckedFood.emplace(key, SuckedFood(sucker, food.Position()));
    food.Deactive();
    // Just the change from 0 to 1 starts the routine; further foods join the one that runs.
    if (suckedFoodAmount++ == 0) StartRoutine("Pull", Pull());
}

void SuckersHolder::Eat(Food& food) {
    const engine::Ref<Food> key(&food);
    if (creature) creature->Eat(food);
    StopSucking(key);
}

void SuckersHolder::StopSucking(const engine::Ref<Food>& food) {
    bin.insert(food);
    suckedFoodAmount -= 1;
}

void SuckersHolder::Release(Food& food) {
    // Food that is not in the map leaves the count alone, so releasing twice counts once.
    if (suckedFood.erase(engine::Ref<Food>(&food)) == 0) return;
    suckedFoodAmount -= 1;
}

engine::Routine SuckersHolder::Pull() {
    std::vector<engine::Ref<Food>> foods;
    while (suckedFoodAmount > 0) {
        // Over a snapshot: eating may release other foods from the map meanwhile.
        foods.clear();
        for (const auto& entry : suckedFood) foods.push_back(entry.first);
        for (const engine::Ref<Food>& food : foods) {
            auto it = suckedFood.find(food);
            if (it == suckedFood.end() || bin.contains(food)) continue;
            SuckedFood& sucked = it->second;
            if (!food || !sucked.sucker) {
                StopSucking(food);
                continue;
            }
            sucked.progress += suckingSpeed;
            // Measured from where the food was caught, not from where it is now: at progress 1/3
            // it lies a third of the way to the sucker's present position.
            const engine::Vector3 way = sucked.sucker->Position() - sucked.foodPosition;
            food->SetPosition(sucked.foodPosition + way * std::min(sucked.progress, 1.0f));
            if (sucked.progress >= 1) Eat(*food);
        }
        for (const engine::Ref<Food>& food : bin) suckedFood.erase(food);
        bin.clear();
        co_await engine::NextFixedStep{};
    }
}

}  // namespace Stage::Cell
