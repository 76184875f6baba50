/*
 * Passes food that enters the trigger to the enemy's React; Begin has to bind the enemy first, and
 * until then contacts are dropped.
 */
#include "game/stage/cell/sensor.h"

#include "engine/core/scene_object.h"
#include "game/stage/cell/enemy.h"

namespace Stage::Cell {

void Sensor::Begin(Enemy& enemy_) {
    enemy = &enemy_;
    if (!collider) collider = GetComponent<engine::Collider>();
}

void Sensor::Enable() {
    if (collider) collider->SetEnabled(true);
}

void Sensor::Disable() {
    if (collider) collider->SetEnabled(false);
}

void Sensor::OnTriggerEnter(engine::Collider& other) {
    Food* food = nullptr;
    // The enemy's own body can enter the sphere and must not count.
    if (!enemy || !Food::TryGet(other, food) || food == enemy.get()) return;
    enemy->React(*food);
}

}  // namespace Stage::Cell
