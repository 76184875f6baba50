/*
 * Both ways out of a lunge first give back the behaviour and the front through StopLunge, and
 * differ only in what becomes of the food.
 */
#include "game/stage/cell/effects/hunt.h"

namespace Stage::Cell {

Hunt::Hunt(Creature& creature_, Food& food_) : Effect(creature_, durationSeconds), food(&food_), behaviour(creature_) {}

void Hunt::OnBegin() {
    creature.BeginBehaviour(behaviour);
    // With the food gone, the lunge still runs, without a target.
    if (!food) return;
    creature.SetRotationTarget(*food);
    food->Deactive();
}

void Hunt::OnEnd() {
    StopLunge();
    if (food) creature.Eat(*food);
}

void Hunt::Cancel() {
    StopLunge();
    if (food) food->Active();
}

void Hunt::StopLunge() {
    creature.EndBehaviour(behaviour);
    creature.ResetFront();
}

}  // namespace Stage::Cell
