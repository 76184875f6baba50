/*
 * Copies the player's stamina and health and the level's progress out of a running stage, and
 * later puts them back, the player's values first.
 */
#include "game/stage/cell/level_save.h"

#include "game/stage/cell/controller.h"
#include "game/stage/cell/level.h"
#include "game/stage/cell/player.h"

namespace Stage::Cell {

LevelSave::LevelSave(Controller& controller) : progress(controller.level->Progress) { SavePlayer(*controller.player); }

void LevelSave::SavePlayer(const Player& player) {
    stamina = player.stamina;
    health = player.health;
}

void LevelSave::Load(Controller& controller) {
    LoadPlayer(*controller.player);
    controller.player->AddProgress(progress);
}

void LevelSave::LoadPlayer(Player& player) const {
    // With 30 saved and 100 now, the setter is given -70.
    player.SetStamina(stamina - player.stamina);
    player.SetHealth(health - player.health);
}

}  // namespace Stage::Cell
