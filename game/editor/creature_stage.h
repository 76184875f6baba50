#pragma once
// CreatureStage: what the editor needs of the stage the creature is made for: the stage's stock
// (bodies, textures, upgrade templates and catalogue), the texture picker's template and every
// upgrade the stage offers, indexed by id when the stage begins. The one in use is a CellStage.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/creature/stage_stock.h"
#include "game/creature/upgrade_info.h"

namespace CreatureEditor {

class CreatureStage : public engine::Behaviour {
    ENGINE_COMPONENT(CreatureStage)
    // Indexes `upgrades` by id and begins the stock.
    void Begin();

    // --- set in the scene ---
    engine::Ref<Stage::StageStock> creatureStock;
    engine::Ref<engine::SceneObject> texturePicker;
    std::vector<std::shared_ptr<UpgradeInfo>> upgrades;

    // --- made by Begin ---
    std::map<std::string, std::shared_ptr<UpgradeInfo>, std::less<>> upgradesInfo;
};

class CellStage : public CreatureStage {
    ENGINE_COMPONENT(CellStage)
    engine::Ref<Stage::Cell::StageStock> stageStock;
};

}  // namespace CreatureEditor
