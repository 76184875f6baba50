#include "game/stage/cell/map.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "game/stage/cell/level.h"

namespace Stage::Cell {

namespace {

// A random unit direction: (r1 x s2, (1 - r1) x s3) normalised, each sign drawn apart.
engine::Vector2 NormalizedVector2() {
    const float r1 = engine::Random::value();
    const float s2 = engine::Random::value() > 0.5f ? -1.0f : 1.0f;
    const float s3 = engine::Random::value() > 0.5f ? -1.0f : 1.0f;
    return engine::Vector2(r1 * s2, (1 - r1) * s3).normalized();
}

}  // namespace

void Map::Begin(const Initializer::MapData& data) {
    background->SetSharedMaterial(data.BackgroundMaterial());
    divider = background->transform().localScale().x / background->sharedMaterial()->mainTextureScale().x;
}

void Map::BeginLevel(const Level& level) {
    movementDirection = NormalizedVector2();
    const int episode = level.Id() / levelsPerEpisode;
    if (episode != currentEpisode) BeginEpisode(episode);
}

void Map::BeginEpisode(int episode) {
    currentEpisode = episode;
    if (backgroundTextures.empty()) return;
    const std::size_t index = std::min(static_cast<std::size_t>(episode), backgroundTextures.size() - 1);
    background->sharedMaterial()->SetMainTexture(backgroundTextures[index]);
}

void Map::UpdateBackground(engine::Vector3 position) {
    move += driftPerFrame;
    background->transform().SetPosition({position.x, backgroundDepth, position.z});
    background->sharedMaterial()->SetMainTextureOffset(
        {position.x / divider + move * movementDirection.x, position.z / divider + move * movementDirection.y});
}

}  // namespace Stage::Cell
