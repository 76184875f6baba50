/*
 * Runs the stage's frame and its changes of state. Begin joins the player, control and level; from
 * then on Update reads the keys first and, while playing, drives the map and the population around
 * the player's position. The transitions set gameState, which Update and the creatures' physics
 * steps test; pausing also stops time, while Defeat and Victory do not touch timeScale themselves.
 */
#include "game/stage/cell/controller.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/app/global_data.h"
#include "game/app/global_info.h"
#include "game/app/scene.h"
#include "game/input/touch_controller.h"
#include "game/stage/cell/control.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/level.h"
#include "game/stage/cell/level_changer.h"
#include "game/stage/cell/level_save.h"
#include "game/stage/cell/map.h"
#include "game/stage/cell/meat_controller.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/ui.h"

namespace Stage::Cell {

void Controller::Begin(Player& player_, std::shared_ptr<CreaturesIdFactory> creaturesIdFactory_) {
    player = &player_;
    creaturesIdFactory = std::move(creaturesIdFactory_);
    control = std::make_shared<Control>(*this, player_);
    level = std::make_shared<Level>(*this, *creaturesIdFactory);
    map->BeginLevel(*level);
    // Loaded last, when the player, the level and the map's first level are in place.
    if (GlobalData::playerCreature && GlobalData::LevelSave()) GlobalData::LevelSave()->Load(*this);
}

void Controller::Update() {
    // Keys and pads pause and resume, so they are read in every state.
    if (control) control->UpdateKeys();
    // Tested after UpdateKeys, which may just have paused the game. Begin sets control along with
    // player, so control needs no test below.
    if (gameState != GameState::Playing || !player) return;
    control->pointerController->Update();
    const engine::Vector3 position = player->transform().position();
    map->RunUpdate();
    map->UpdateBackground(position);
    creaturesController->transform().SetPosition(position);
    creaturesController->RunUpdate();
}

void Controller::Suspend() {
    gameState = GameState::Suspended;
    engine::Time::timeScale = 0;
    ui->OpenMenu();
}

void Controller::Resume() {
    gameState = GameState::Playing;
    engine::Time::timeScale = 1;
    ui->CloseMenu();
}

void Controller::Defeat() {
    ui->OpenDefeatWindow();
    gameState = GameState::GameOver;
}

void Controller::Victory() {
    // The last level's id equals levelsAmount: with 5 levels, winning id 5 ends the stage.
    if (level->Id() == GlobalInfo::stage().levelsAmount()) {
        ui->OpenStageEndWindow();
    } else {
        level->Progress = 0;
        LevelChanger::Start(*this);
    }
    gameState = GameState::Suspended;
}

void Controller::ResumeAfterVictory() {
    creaturesController->AddNewCreatureType();
    map->BeginLevel(*level);
    gameState = GameState::Playing;
}

void Controller::Restart() {
    player->Restart();
    creaturesController->DeleteAllCreatures();
    meatController->Restart();
    gameState = GameState::Playing;
}

void Controller::RestartProgress() {
    level->Progress = 0;
    player->UpdateBodyScale();
}

void Controller::LoadCreatureEditor() { LoadScene(SceneName::CreatureEditor); }

void Controller::Quit() { LoadScene(SceneName::Menu); }

void Controller::LoadScene(SceneName scene) {
    // The save is built from this controller, so it is taken before the scene changes.
    if (GlobalData::playerCreature) GlobalData::SetLevelSave(std::make_shared<LevelSave>(*this));
    Scene::Load(scene);
}

}  // namespace Stage::Cell
