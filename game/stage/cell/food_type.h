#pragma once
// FoodType: what kind of thing a food is.

namespace Stage::Cell {

enum class FoodType : int { Creature = 0, Meat = 1 };

}  // namespace Stage::Cell
