#include "game/stage/cell/parts/jaw.h"

#include "game/stage/cell/creature.h"

namespace Stage::Cell {

bool Jaw::IsEatable(Food& food) const { return !food.ShouldBeIgnored(*creature) && food.Size() < creature->size; }

void Jaw::OnTriggerEnter(engine::Collider& other) {
    Food* food = nullptr;
    if (!creature || !Food::TryGet(other, food)) return;
    if (IsEatable(*food)) {
        creature->Hunt(*this, *food);
        return;
    }
    if (food->Type() != FoodType::Creature) return;
    // An immortal creature takes the bite without harm; only the owner's team is spared it.
    if (static_cast<Creature&>(*food).TrySetHealth(*creature, -damage) && animation) animation->Play();
}

}  // namespace Stage::Cell
