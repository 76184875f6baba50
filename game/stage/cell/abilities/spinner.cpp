/*
 * Turns the creature by hand: a behaviour with zero speeds stills its own movement while a paying
 * loop sets the heading each physics step, and the immortality and bounciness switched on at the
 * start go off at the end.
 */
#include "game/stage/cell/abilities/spinner.h"

#include "game/stage/cell/enemy.h"

namespace Stage::Cell {

namespace {
constexpr float fullTurn = 360;
}  // namespace

void Spinner::Initialize(const InitializationData& data) {
    Ability::Initialize(data);
    SetCosts(data, 0, costPerSecond);
}

void Spinner::AssignToEnemyEvent(Enemy& enemy) {
    enemy.AddEventOnRunAway(StartByEnemyAction());
}

bool Spinner::Check() const { return Ability::Check() && creature->IsDefaultBehaviour(); }

void Spinner::OnBegin() {
    creature->BeginBehaviour(behaviour);
    creature->EnableImmortal();
    creature->EnableBounciness();
    Use();
}

engine::Routine Spinner::Useage() {
    float angle = creature->lastRotY;
    while (true) {
        if (!PayStep()) co_return;
        angle += rotationSpeed;
        // Keeps the angle from growing without end: 350 plus 15 gives 365, which becomes 5.
        if (angle > fullTurn) angle -= fullTurn;
        creature->SetRotation(angle);
        co_await engine::NextFixedStep{};
    }
}

void Spinner::OnEnd() {
    creature->EndBehaviour(behaviour);
    creature->DisableImmortal();
    creature->DisableBounciness();
}

}  // namespace Stage::Cell
