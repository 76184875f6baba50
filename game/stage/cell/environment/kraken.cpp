/*
 * Runs the kraken as two alternating routines: WakeUp waits for the player, rises and switches the
 * tentacles on; Sleep sinks, waits and starts WakeUp again. The tentacles drag food to the
 * holder's position, and the jaw eats creatures on contact, calling PutToSleep when the creature
 * is the player.
 */
#include "game/stage/cell/environment/kraken.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creature.h"
#include "game/stage/cell/player.h"

namespace Stage::Cell {

// --- Holder ---

void Kraken::Holder::Begin(Controller& controller, engine::Vector3 position_) {
    position = position_;
    player = controller.player;
    StartRoutine("WakeUp", WakeUp());
}

void Kraken::Holder::PutToSleep() {
    // A bite while still rising, or again while sinking, starts the sinking over: the rise
    // must not finish (tentacles on) under a sunken kraken.
    StopRoutine("WakeUp");
    StopRoutine("Sleep");
    StartRoutine("Sleep", Sleep());
}

engine::Routine Kraken::Holder::WakeUp() {
    const engine::WaitWhile far{[this] {
        // A missing player counts as far away, so the kraken stays down.
        return !player || engine::Vector3::Distance(position, player->transform().position()) > distanceToPlayer;
    }};
    co_await far;
    animation->Play(birth);
    const engine::WaitSeconds rising{birthLength};
    co_await rising;
    animation->Play(idle);
    tentaclesController->Active();
}

engine::Routine Kraken::Holder::Sleep() {
    if (auto* state = animation->GetState(birth)) {
        // Speed -1 from the clip's end at 2.5 s plays the rise backward.
        state->speed = -1;
        state->time = birthLength;
    }
    animation->Play(birth);
    tentaclesController->Deactivate();
    // Counted from the start of the sinking, so about 5 of the 7.5 seconds are spent fully down.
    const engine::WaitSeconds down{sleepTime};
    co_await down;
    // Without this the next rise would play backward too.
    if (auto* state = animation->GetState(birth)) state->speed = 1;
    StartRoutine("WakeUp", WakeUp());
}

// --- Jaw ---

void Kraken::Jaw::OnTriggerEnter(engine::Collider& other) {
    Creature* creature = nullptr;
    // A creature already dead is not eaten again.
    if (!holder || !Food::TryGet(other, creature) || creature->death) return;
    if (creature->IsEnemy()) creature->CreateBloodStain();
    else holder->PutToSleep();
    creature->OnEat(*holder);
}

// --- Tentacle ---

void Kraken::Tentacle::OnTriggerStay(engine::Collider& other) {
    Food* food = nullptr;
    if (controller && Food::TryGet(other, food)) controller->Pull(*food);
}

// --- TentaclesController ---

void Kraken::TentaclesController::Active() {
    for (const auto& collider : colliders)
        if (collider) collider->SetEnabled(true);
}

void Kraken::TentaclesController::Deactivate() {
    for (const auto& collider : colliders)
        if (collider) collider->SetEnabled(false);
}

void Kraken::TentaclesController::Pull(Food& food) {
    // A food touched by three tentacles still moves 1/15 unit, not 3/15; FixedUpdate empties the
    // list for the next step.
    if (std::find(foods.begin(), foods.end(), &food) != foods.end()) return;
    foods.push_back(&food);
    food.SetPosition(engine::Vector3::MoveTowards(food.Position(), holder->position, pullStrength));
}

}  // namespace Stage::Cell
