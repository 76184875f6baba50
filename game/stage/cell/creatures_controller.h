#pragma once
// CreaturesController: the population of the ocean around the player. When the stage starts it
// prepares one template per creature type: a bacterium and eight enemy kinds in four size
// groups (two kinds each, sizes -1 to 2, smallest first). It then copies templates into the
// world 20 units from the player at a steady pace, up to eleven enemies, runs every enemy's
// per-frame step, deletes whatever drifts more than 30 units away, and tells enemies to judge
// a target again or drop it. After a won level the two smallest kinds make way for two new
// ones. Its scene object follows the player every frame (the stage controller moves it), the
// stage camera rides on it, and it carries the trigger sphere that marks the populated area.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/creature/build_creature_data.h"
#include "game/creature/creature_save.h"
#include "game/stage/cell/any_object_controller.h"

namespace Stage::Cell {

class Enemy;
class Food;

class CreaturesController : public AnyObjectController {
    ENGINE_COMPONENT(CreaturesController)
public:
    // --- constants ---
    static constexpr int maxAmountOfEnemies = 11;
    // Seconds before the next enemy may come ...
    static constexpr float timeBetweenEnemyCreation = 0.27f;
    // ... plus this many per enemy present.
    static constexpr float additionalTimeBetweenEnemyCreation = 0.035f;
    // The offset in the choice of a size group: bigger groups come less often.
    static constexpr float dangerousEnemiesProbability = 0.55f;
    static constexpr int bacteriasTypes = 1;
    static constexpr int bacteriaSize = -2;
    static constexpr int smallestCreature = -1;
    static constexpr int biggestCreature = 3;
    static constexpr int sizeVariations = 4;
    // Bacteria make this part of the arrivals at the first level, none at the last.
    static constexpr float firstLevelBacteriaProbability = 0.4f;
    // Obstacle checks run for every enemy on one frame in this many.
    static constexpr int updatesPeriod = 10;

    // --- start ---
    // Sizes the area, keeps the build data and prepares the templates.
    void Begin(const BuildCreatureData& buildCreatureData);
    // creaturesPerLevel x 4 + 1.
    static int CreaturesTypesAmount();

    // --- per frame ---
    // Runs the enemies, then lets a new one come when there is room and its time has come.
    void RunUpdate();
    // A new arrival from the template drawn by DrawTemplateIndex, at a free place.
    void CreateEnemy();
    // Draws r and q: a bacterium with chance bacteriaProbability, else a size group that favours
    // the small ones (truncate(0.55 + 3 q^2)) and one of its two kinds.
    int DrawTemplateIndex() const;
    // A bacterium (the first template) at `position`, as a popped bubble frees; nothing before
    // the population has its templates.
    void CreateBacteria(engine::Vector3 position) {
        if (!creatures.empty()) AddCreature(*creatures[0], position);
    }
    // Copies a template into the world and starts it at `position`.
    Enemy& AddCreature(const engine::SceneObject& creatureTemplate, engine::Vector3 position);

    // --- removing ---
    // Stops running the enemy; it stays in the world.
    void RemoveCreature(Enemy& enemy);
    // Stops running it and destroys it.
    void DeleteCreature(Enemy& enemy);
    // Every enemy deleted, last first.
    void DeleteAllCreatures();
    void Restart() { DeleteAllCreatures(); }

    // --- targets ---
    // Enemies chasing `target` drop it.
    void LoseTarget(Food& target);
    // Enemies chasing `target` judge it again.
    void UpdateTarget(Food& target);

    // --- levels ---
    // After a won level: the two newest kinds join at size 2, the two oldest are rebuilt as
    // the smallest group, and every template of size 0 or more shrinks by one.
    void AddNewCreatureType();

    // --- state ---
    // Index 0 the bacterium; 1 .. 8 the enemy kinds, two per size group, smallest first.
    std::vector<engine::Ref<engine::SceneObject>> creatures;
    std::optional<BuildCreatureData> buildCreatureData;
    // The assembly hooks the build data points at; kept as long as the population builds.
    std::shared_ptr<BuildedCreatures::Behaviour> behaviour;
    float bacteriaProbability = 0;
    std::vector<engine::Ref<Enemy>> enemies;
    int amountOfEnemies = 0;
    // Time since the scene was loaded at which the next enemy may come.
    double newCreation = 0;
    int updatesAmount = 0;

protected:
    // An enemy that leaves the area is deleted; anything else that drifts off is destroyed.
    void OnTriggerExit(engine::Collider& other) override;

private:
    void PrepareCreatures();
    // Builds an inactive enemy template of `size` with its sensor.
    engine::SceneObject& PrepareCreature(const Stage::CreatureSave& creatureSave, int size);
    void UpdateEnemies();
};

}  // namespace Stage::Cell
