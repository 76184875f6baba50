/*
 * Ties the creature's behaviour to the stage: health and stamina changes are passed to the bars as
 * fractions of the maximum, and eating raises the level's progress, from which Size and BodySize
 * are computed. Level and UI are reached through the controller, so the UI has to be in place
 * before Begin. Die reports the defeat and hides the object, and Restart brings it back.
 */
#include "game/stage/cell/player.h"

#include <cassert>

#include "engine/core/scene_object.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/level.h"
#include "game/stage/cell/ui.h"

namespace Stage::Cell {

Stage::Cell::Level& Player::Level() const {
    assert(controller && controller->level && "the player has no level yet");
    return *controller->level;
}

Stage::Cell::UI& Player::UI() const {
    assert(controller && controller->ui && "the player has no stage UI");
    return *controller->ui;
}

void Player::Begin(CreatureBuilder& creatureBuilder, std::span<const std::shared_ptr<BuildedUpgrade>> buildedUpgrades) {
    Creature::Begin(creatureBuilder, buildedUpgrades);
    UI().Begin(buildedUpgrades);
    TryEndMove();
    SetInitialHealth();
}

// With foodSize 0, progress 0.6 gives 0.9 and so size 0, while progress 0.7 gives 1.05 and so size
// 1.
int Player::Size() const { return static_cast<int>(static_cast<float>(foodSize) + Level().Progress * progressFoodSize); }

float Player::BodySize() const { return Level().Progress; }

void Player::Feed(Food& food, float takedHealth) {
    Creature::Feed(food, takedHealth);
    // A takedHealth of 70 adds 70 / 700 = 0.1 of a level.
    AddProgress(takedHealth / meatPerLevel);
}

void Player::OnEat(IPredator& predator) {
    // A biter of size 2 costs 20 + 10 x 2 = 40 health.
    SetHealth(-(onEatHealthCost + onEatHealthCostPerSize * static_cast<float>(predator.Size())));
    CreateBloodStain();
    Active();
}

void Player::SetHealth(float value) {
    Creature::SetHealth(value);
    UI().UpdateHealthBar(health / maxHealth);
}

// A change of -20 caused by a creature is passed on as -16.
void Player::SetHealth(Creature& creature, float value) { Creature::SetHealth(creature, value * creatureDamageTaken); }

void Player::SetStamina(float value) {
    Creature::SetStamina(value);
    UI().UpdateStaminaBar(stamina / maxStamina);
}

void Player::Die() {
    Creature::Die();
    controller->Defeat();
    sceneObject().SetActive(false);
}

void Player::EndAbility(Ability& ability) { Creature::EndAbility(ability); }

void Player::AddProgress(float value) {
    Level().AddProgress(value);
    // BodySize follows the progress, so the scale has to be refreshed after each change.
    UpdateBodyScale();
}

void Player::Restart() {
    SetStamina(maxStamina);
    // A full bar added to what the blow left: a small overkill leaves the player that much short
    // of full, but a blow deeper than a whole bar would revive it dead.
    SetHealth(maxHealth);
    // With a full bar of 100, a blow that left -150 gives -50 here, and adding 51 brings health to
    // 1.
    if (health < minRestartHealth) SetHealth(minRestartHealth - health);
    sceneObject().SetActive(true);
    death = false;
    ResetState();
    PlayOneTimeAnimations();
}

}  // namespace Stage::Cell
