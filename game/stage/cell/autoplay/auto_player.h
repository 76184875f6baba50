#pragma once
// AutoPlayer: a simple policy that plays the cell stage in place of a person. Each frame it
// looks around the player's creature: it swims away from whatever could eat it, keeps clear
// of the creatures it cannot eat (their jaws and spikes hurt), swims towards the nearest thing
// it can eat, and wanders when there is neither; it uses its abilities when a danger comes
// close. In the ocean it keeps clear of puffers, ice, seaweed and a sea current's patch unless
// its prey or the power-up it goes for is there, stays out of a kraken's waking range whatever
// is there, and goes for a power-up when it is hurt or tired. It reads the ocean's objects
// from the map's controllers and steers through the same movement mode the on-screen joystick
// drives.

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
    static constexpr float fleeRadius = 12;
    // ... and nearer than this make it use its abilities.
    static constexpr float abilityRadius = 5;
    // Creatures that can neither eat it nor be eaten are kept this far away: their parts hurt.
    static constexpr float clearRadius = 8;
    // Frames a wandering heading is kept before a new one is drawn.
    static constexpr int wanderFrames = 90;
    // Puffers, ice and seaweed nearer than this are steered round.
    static constexpr float obstacleRadius = 4.5f;
    // A kraken is kept at least this far away: a little beyond where it wakes.
    static constexpr float krakenRadius = 18;
    // Below these shares of health and stamina a power-up is worth a detour.
    static constexpr float hurtHealth = 0.7f;
    static constexpr float tiredStamina = 0.5f;

    explicit AutoPlayer(Player& player);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // One frame of play while the stage plays.
    void Step(Controller& controller);

    // The direction chosen last.
    engine::Vector3 heading = engine::Vector3::forward;

private:
    // Something in the water to keep away from: where it is, how far its reach goes, and how
    // much its push weighs.
    struct Hazard {
        engine::Vector3 position;
        float radius;
        float weight;
    };

    engine::Vector3 Choose(Controller& controller);
    // The hazards of the ocean around the player, from the map's controllers.
    void SeeHazards(Controller& controller);
    // Within the reach of a kraken seen.
    bool NearKraken(engine::Vector3 position) const;
    // The nearest power-up the player needs, if one is within sight.
    bool SeePowerUp(Controller& controller, engine::Vector3& at) const;
    void UseAbilities() const;

    Player* player;
    std::unique_ptr<MovingCreature> moving;
    std::vector<engine::Collider*> seen;
    std::vector<Hazard> hazards;
    engine::Vector3 wander = engine::Vector3::forward;
    int wanderLeft = 0;
    float nearestDanger = 0;
};

}  // namespace Stage::Cell
