/*
 * Assembles the stage in a fixed order. It picks the save to play, prepares the hooks and build
 * data shared by all creatures, and creates the player from them. It then queues the first enemy
 * kinds before starting the population, the map and finally the controller, which receives the
 * finished player. The initializer's own scene object is destroyed once this is done.
 */
#include "game/stage/cell/initializer.h"

#include "game/app/global_data.h"
#include "game/audio/audio_controller.h"
#include "game/creature/build_creature_data.h"
#include "game/creature/builded_creatures.h"
#include "game/creature/cell_stage_progress.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creature_builder_behavour.h"
#include "game/stage/cell/creature_template.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/level.h"
#include "game/stage/cell/map.h"
#include "game/stage/cell/player.h"

namespace Stage::Cell {

namespace {
// Enemy levels queued when the stage starts, and the level of the first of them.
constexpr int startCreatureLevels = 4;
constexpr int firstCreatureLevel = -1;
}  // namespace

void Initializer::Begin() {
    // startCreature is static and outlasts a scene, so being set is not enough: the ids must
    // match, or the open creature's own save is used.
    const bool started = startCreature && startCreature->id == GlobalData::playerCreature->id;
    // creatureSave below refers into this local slot, so the slot must live until the player has
    // been created.
    SaveSlot slot = started ? startCreature->slot : GlobalData::playerCreature->SaveSlot();
    Stage::CreatureSave& creatureSave = slot.Creature();
    // Only a creature started from the command line has its level set here; any other keeps the
    // level in its progress.
    if (started) GlobalData::GetStageProgress<Stage::Cell::StageProgress>()->level = startLevel;

    // The assembly hooks and the build data serve every creature of the stage, so the
    // population keeps them.
    auto behaviour = std::make_shared<CreatureBuilderBehavour>(*controller, *stageStock);
    const BuildCreatureData buildCreatureData(creatureTemplate, creatureSensor, *stageStock, *behaviour);
    controller->creaturesController->behaviour = behaviour;
    controller->creaturesController->controller = controller.get();

    Player& player =
        BuildedCreatures::main->CreateTestCreature<Player, Stage::Cell::CreatureTemplate>(buildCreatureData, creatureSave);

    auto creaturesIdFactory = std::make_shared<CreaturesIdFactory>();
    // The same factory is passed on to the controller below, so that kinds added later can
    // continue from its state and not from a fresh one.
    GlobalData::GetStageProgress<Stage::Cell::StageProgress>()->creaturesInfo.Fill(*stageStock, *creaturesIdFactory,
                                                                                   startCreatureLevels, firstCreatureLevel);
    // The population's behaviour and controller fields are filled in above, before it begins.
    controller->creaturesController->Begin(buildCreatureData);
    controller->map->Begin(mapData);
    controller->Begin(player, std::move(creaturesIdFactory));
    // The next line still reads the soundtrack member, so this relies on Destroy not freeing the
    // object at once.
    engine::Destroy(sceneObject());
    if (AudioController::main && soundtrack) AudioController::main->PlaySong(soundtrack, false);
}

}  // namespace Stage::Cell
