#pragma once
// BuildCreatureData: what the cell stage hands to BuildedCreatures for every creature it builds:
// the creature template (carrying a Stage::CreatureTemplate), the sensor template that enemies
// get, the stage's stock and the stage's hooks. Making it indexes the stock's catalogue.

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/creature/builded_creatures.h"
#include "game/creature/stage_stock.h"

struct BuildCreatureData {
    // The stock and the behaviour must outlive the data.
    BuildCreatureData(engine::Ref<engine::SceneObject> creatureTemplate_, engine::Ref<engine::SceneObject> creatureSensor_,
                      Stage::StageStock& stageStock_, BuildedCreatures::Behaviour& behaviour_)
        : creatureTemplate(std::move(creatureTemplate_)), creatureSensor(std::move(creatureSensor_)), stageStock(&stageStock_),
          behaviour(&behaviour_) {
        stageStock->Begin();
    }

    engine::Ref<engine::SceneObject> creatureTemplate;
    engine::Ref<engine::SceneObject> creatureSensor;
    Stage::StageStock* stageStock;
    BuildedCreatures::Behaviour* behaviour;
};
