#pragma once
// CreaturesController: the population of the ocean around the player.
//
// This is the population's place. Spawning, running and removing enemies, the enemy templates
// and the new creature types after a won level are not built yet: for now it keeps the build
// data every enemy will be made with, and its operations have no enemies to act on. Its scene
// object follows the player every frame (the stage controller moves it), and the stage camera
// rides on it.

#include <memory>
#include <optional>

#include "engine/core/behaviour.h"
#include "game/creature/build_creature_data.h"

namespace Stage::Cell {

class Food;

class CreaturesController : public engine::Behaviour {
    ENGINE_COMPONENT(CreaturesController)
public:
    // Keeps the build data of the stage's creatures.
    void Begin(const BuildCreatureData& buildCreatureData);
    // The per-frame step while the stage plays.
    void RunUpdate() {}
    // Every enemy removed (the stage's restart).
    void DeleteAllCreatures() {}
    void Restart() { DeleteAllCreatures(); }
    // Enemies chasing `target` drop it.
    void LoseTarget(Food& target) { (void)target; }
    // Enemies chasing `target` judge it again.
    void UpdateTarget(Food& target) { (void)target; }
    // After a won level: the types of the new level join.
    void AddNewCreatureType() {}

    std::optional<BuildCreatureData> buildCreatureData;
    // The assembly hooks the build data points at; kept as long as the population builds.
    std::shared_ptr<BuildedCreatures::Behaviour> behaviour;
};

}  // namespace Stage::Cell
