/*
 * Keeps the ocean in step with the levels and the player. Begin must run first, since it sets the
 * divider that the background's scrolling uses. BeginLevel works out the episode and, when it
 * differs from the current one, BeginEpisode swaps the extra object controller and the picture.
 * RunUpdate and UpdateBackground then do the repeated work, one over the controller list, the
 * other on the background's shared material.
 */
#include "game/stage/cell/map.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/app/random_utils.h"
#include "game/stage/cell/environment/ice_controller.h"
#include "game/stage/cell/environment/krakens_controller.h"
#include "game/stage/cell/environment/puffers_controller.h"
#include "game/stage/cell/environment/sea_weeds_controller.h"
#include "game/stage/cell/level.h"

namespace Stage::Cell {

void Map::Begin(const Initializer::MapData& data) {
    objectsControllers.front()->Begin(*controller);
    background->SetSharedMaterial(data.BackgroundMaterial());
    // A background scaled to 60 whose picture repeats 3 times gives 20 world units per repeat.
    divider = background->transform().localScale().x / background->sharedMaterial()->mainTextureScale().x;
}

void Map::BeginLevel(const Level& level) {
    movementDirection = RandomUtils::NormalizedVector2();
    // Levels 0 and 1 are episode 0, levels 2 and 3 episode 1. The current episode starts at -1, so
    // the first level begun from 0 up also begins its episode.
    const int episode = level.Id() / levelsPerEpisode;
    if (episode != currentEpisode) BeginEpisode(episode);
}

void Map::BeginEpisode(int episode) {
    currentEpisode = episode;
    switch (episode) {
        // An odd episode only adds, relying on the even episode before it to have dropped the
        // previous extra controller.
        case 1: AddObjectsController<PuffersController>(); break;
        case 3: AddObjectsController<IceController>(); break;
        case 5: AddObjectsController<SeaWeedsController>(); break;
        case 7: AddObjectsController<SeaCurrentsController>(); break;
        case 9: AddObjectsController<KrakensController>(); break;
        default: RemoveObjectsController(); break;
    }
    if (backgroundTextures.empty()) return;
    // Episodes past the last picture keep showing it: with 4 pictures, episode 6 uses index 3.
    const std::size_t index = std::min(static_cast<std::size_t>(episode), backgroundTextures.size() - 1);
    engine::Material& material = *background->sharedMaterial();
    // Every episode's picture is kept for the run, but only the one shown needs a GPU copy:
    // without this a long run would end with all of them resident.
    if (const auto shown = material.mainTexture(); shown && shown != backgroundTextures[index]) shown->ReleaseGpuCopy();
    material.SetMainTexture(backgroundTextures[index]);
}

void Map::RemoveObjectsController() {
    levelObjectController = nullptr;
    // The sea currents never enter the list or the count, so after their episode there is nothing
    // to erase here.
    if (objectsControllersAmount <= 1) return;
    objectsControllers.erase(objectsControllers.begin() + 1);
    --objectsControllersAmount;
}

void Map::RunUpdate() {
    for (std::size_t i = 0; i < objectsControllers.size(); ++i) objectsControllers[i]->RunUpdate();
}

void Map::UpdateBackground(engine::Vector3 position) {
    move += movementSpeed;
    background->transform().SetPosition({position.x, backgroundDepth, position.z});
    // Moving the player by one divider shifts the offset by exactly one repeat, which cancels the
    // quad's own travel; the second term adds the drift.
    background->sharedMaterial()->SetMainTextureOffset(
        {position.x / divider + move * movementDirection.x, position.z / divider + move * movementDirection.y});
}

void Map::OnCopied(const engine::CloneMap& clones) { controller = clones.Remap(controller); }

}  // namespace Stage::Cell
