#pragma once
// Map: the ocean of the stage: its background, and the environment objects of each episode
// (two levels make an episode).
//
// The background is a quad under the sea plane that travels with the player while its picture
// stays fixed to the world and drifts slowly, the sea seeming to flow, with each episode's own
// picture. The map runs its object controllers every frame: entry 0, the bubbles, in every
// episode, and in each odd episode one extra kind (puffers, ice, seaweed, sea currents,
// krakens), added on the objects object when the episode begins and dropped from the list when
// the next begins.

#include <cassert>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/stage/cell/environment/objects_controller.h"
#include "game/stage/cell/environment/sea_currents_controller.h"
#include "game/stage/cell/initializer.h"

namespace engine {
class Renderer;
class Texture;
}  // namespace engine

namespace Stage::Cell {

class Controller;
class Level;

class Map : public engine::Behaviour {
    ENGINE_COMPONENT(Map)
public:
    // The background's picture drifts this far per frame (in texture repeats).
    static constexpr float movementSpeed = 1.0f / 6000.0f;
    // How far below the sea plane the background lies.
    static constexpr float backgroundDepth = -5;
    static constexpr int levelsPerEpisode = 2;

    // Entry 0 begun, the background's material, and the world units of one repeat of its picture.
    void Begin(const Initializer::MapData& data);
    // A new drift direction; a new episode when the level begins one.
    void BeginLevel(const Level& level);
    // The episode's extra controller (or none) and its picture.
    void BeginEpisode(int episode);
    // Every object controller of the list, in order.
    void RunUpdate();
    void UpdateBackground(engine::Vector3 position);

    // A new controller of type T on the objects object: run by the map when it is an objects
    // controller, else (the sea currents) begun to run by itself.
    template <class T>
    void AddObjectsController();
    // The extra controller leaves the list; its component stays where it is.
    void RemoveObjectsController();

    // --- set in the scene ---
    engine::Ref<engine::Renderer> background;
    // The ocean's picture of each episode.
    std::vector<std::shared_ptr<engine::Texture>> backgroundTextures;
    Controller* controller = nullptr;
    // Entry 0 is the bubbles' controller, on the objects object.
    std::vector<engine::Ref<ObjectsController>> objectsControllers;

    engine::Ref<engine::Behaviour> levelObjectController;
    int currentEpisode = -1;
    int objectsControllersAmount = 1;
    float divider = 1;
    float move = 0;
    engine::Vector2 movementDirection = engine::Vector2::up;

protected:
    void OnCopied(const engine::CloneMap& clones) override;
};

template <class T>
void Map::AddObjectsController() {
    assert(!objectsControllers.empty() && "the map adds an episode's controller beside its first one");
    T& added = objectsControllers.front()->sceneObject().template AddComponent<T>();
    levelObjectController = &added;
    if constexpr (std::is_base_of_v<ObjectsController, T>) {
        objectsControllers.emplace_back(&added);
        added.Begin(*controller);
        ++objectsControllersAmount;
    } else {
        added.Begin(*controller);
    }
}

}  // namespace Stage::Cell
