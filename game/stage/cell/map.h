#pragma once
// Map: the ocean of the stage: its background and the environment objects of each episode
// (two levels make an episode).
//
// This is the map's place. The background is built: a quad under the sea plane that travels
// with the player while its picture stays fixed to the world and drifts slowly, the sea
// seeming to flow, with each episode's own picture. The environment's object controllers are
// not built yet, so RunUpdate has none to run.

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/stage/cell/initializer.h"

namespace engine {
class Renderer;
class Texture;
}

namespace Stage::Cell {

class Level;

class Map : public engine::Behaviour {
    ENGINE_COMPONENT(Map)
public:
    // The background's picture drifts this far per frame (in texture repeats).
    static constexpr float driftPerFrame = 1.0f / 6000.0f;
    // How far below the sea plane the background lies.
    static constexpr float backgroundDepth = -5;
    static constexpr int levelsPerEpisode = 2;

    // The background's material, and the world units of one repeat of its picture.
    void Begin(const Initializer::MapData& data);
    // A new drift direction; a new episode's picture when the level begins one.
    void BeginLevel(const Level& level);
    void BeginEpisode(int episode);
    void RunUpdate() {}
    void UpdateBackground(engine::Vector3 position);

    // --- set in the scene ---
    engine::Ref<engine::Renderer> background;
    // The ocean's picture of each episode.
    std::vector<std::shared_ptr<engine::Texture>> backgroundTextures;

    float divider = 1;
    float move = 0;
    engine::Vector2 movementDirection = engine::Vector2::up;
    int currentEpisode = -1;
};

}  // namespace Stage::Cell
