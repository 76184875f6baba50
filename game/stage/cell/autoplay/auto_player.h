#pragma once
// AutoPlayer: a simple policy that plays the cell stage in place of a person. Each frame it
// looks around the player's creature: it swims away from whatever could eat it, towards the
// nearest thing it can eat, and wanders when there is neither; it uses its abilities when a
// danger comes close. It steers through the same movement mode the on-screen joystick drives.

#include <memory>
#include <vector>

#include "engine/math/math.h"

namespace engine {
class Collider;
}

namespace Stage::Cell {

class Controller;
class Food;
class MovingCreature;
class Player;

class AutoPlayer {
public:
    // How far it looks around.
    static constexpr float lookRadius = 16;
    // Dangers nearer than this are fled from ...
    static constexpr float fleeRadius = 9;
    // ... and nearer than this make it use its abilities.
    static constexpr float abilityRadius = 5;
    // Frames a wandering heading is kept before a new one is drawn.
    static constexpr int wanderFrames = 90;

    explicit AutoPlayer(Player& player);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // One frame of play while the stage plays.
    void Step(Controller& controller);

    // The direction chosen last.
    engine::Vector3 heading = engine::Vector3::forward;

private:
    engine::Vector3 Choose(Controller& controller);
    void UseAbilities() const;

    Player* player;
    std::unique_ptr<MovingCreature> moving;
    std::vector<engine::Collider*> seen;
    engine::Vector3 wander = engine::Vector3::forward;
    int wanderLeft = 0;
    float nearestDanger = 0;
};

}  // namespace Stage::Cell
