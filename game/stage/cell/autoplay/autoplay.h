#pragma once
// Autoplay: plays the running cell stage with the AutoPlayer policy and keeps the record of
// the run: levels won, deaths, enemies that came and enemies the player ate, and the time each
// frame took. After a death it takes the defeat window's restart of the level, as a player
// who watches no ad would. Put it on a scene object of the stage's world once the stage runs.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Engine;
}

namespace Stage::Cell {

class AutoPlayer;
class Controller;
class Enemy;

class Autoplay : public engine::Behaviour {
    ENGINE_COMPONENT(Autoplay)
public:
    struct Record {
        int levelsWon = 0;
        int deaths = 0;
        int frames = 0;
        int enemiesSpawned = 0;
        int enemiesEaten = 0;
        double meanFrameMs = 0;
        double worstFrameMs = 0;
        // One more frame that took `milliseconds` to simulate.
        void CountFrame(double milliseconds);
        // One JSON object on one line.
        std::string Json() const;
    };

    Autoplay();
    Autoplay(const Autoplay& other);
    ~Autoplay() override;

    // Steps the engine's frames with the stage playing itself, `frames` at most and until
    // `levels` levels are won (0: no limit), and returns the record. The player joins as soon
    // as the stage has started.
    static Record Run(engine::Engine& engine, int frames, int levels);
    // The stage's automatic player: made once the stage has started (none before that).
    static Autoplay* Attach(engine::Engine& engine);

    // Levels, deaths and enemies as they come; Run adds the frames it stepped and their times.
    Record record;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    Controller* Stage();

    engine::Ref<Controller> controller;
    std::unique_ptr<AutoPlayer> policy;
    std::vector<engine::Ref<Enemy>> known;
    int startLevel = -1;
};

}  // namespace Stage::Cell
