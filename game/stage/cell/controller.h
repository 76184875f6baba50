#pragma once
// Stage::Cell::Controller: the cell stage's hub. It owns the game state (playing, suspended,
// game over) and every stage-wide transition: pause, defeat, a won level, the restart after a
// defeat and leaving the scene. Every other part of the stage reaches the others through it.
//
// Per frame, and only while the stage plays, it polls the touch pointers, runs the map and its
// background, moves the population's object (and the camera under it) to the player and runs
// the population. Creatures check the state in their own physics steps.

#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/app/scene_name.h"
#include "game/creature/creatures_id_factory.h"

namespace Stage::Cell {

class Control;
class CreaturesController;
class Level;
class Map;
class MeatController;
class Player;
class PowerUpsController;
class Stock;
class UI;

class Controller : public engine::Behaviour {
    ENGINE_COMPONENT(Controller)
public:
    enum class GameState : std::uint8_t {
        Playing = 0,
        Suspended = 1,  // paused by the player, or between levels
        GameOver = 2,   // the player's creature has died; the defeat window is open
    };

    // --- start ---
    // Takes over the built player: its control, the level, the map's first level, and the
    // level save of an earlier visit if there is one.
    void Begin(Player& player, std::shared_ptr<CreaturesIdFactory> creaturesIdFactory);

    // --- transitions ---
    // Paused: time stops and the pause menu opens.
    void Suspend();
    void Resume();
    void Defeat();
    // A full level: the stage-end window after the last level, else the level change.
    void Victory();
    void ResumeAfterVictory();
    // Back to play after a defeat: the player restored, enemies and meat removed.
    void Restart();
    // The current level again from the start.
    void RestartProgress();

    // --- leaving ---
    void LoadCreatureEditor();
    void Quit();
    // Keeps the player's state and the level's progress for the next visit, then loads `scene`.
    void LoadScene(SceneName scene);

    bool IsSuspended() const { return gameState == GameState::Suspended; }

protected:
    void Update() override;

public:
    // --- set in the scene ---
    engine::Ref<Stage::Cell::Map> map;
    engine::Ref<Stage::Cell::UI> ui;
    engine::Ref<Stage::Cell::CreaturesController> creaturesController;
    engine::Ref<Stage::Cell::MeatController> meatController;
    engine::Ref<Stage::Cell::PowerUpsController> powerUpsController;
    engine::Ref<Stage::Cell::Stock> stock;

    // --- set by Begin ---
    engine::Ref<Stage::Cell::Player> player;
    std::shared_ptr<Stage::Cell::Control> control;
    std::shared_ptr<Stage::Cell::Level> level;
    // The ids of the built-in enemies; the level keeps using it after the initializer is gone.
    std::shared_ptr<CreaturesIdFactory> creaturesIdFactory;

    GameState gameState = GameState::Playing;
};

}  // namespace Stage::Cell
