#pragma once
// MainMenu::CreaturesHolderInfo: what a creature list builds its previews with: the cell
// stage's stock and the menu's builder hooks.

#include <memory>

#include "engine/core/ref.h"
#include "game/creature/stage_stock.h"
#include "game/menu/creature_builder_behaviour.h"

namespace MainMenu {

struct CreaturesHolderInfo {
    engine::Ref<Stage::Cell::StageStock> stageStock;
    std::shared_ptr<CreatureBuilderBehaviour> behaviour;
};

}  // namespace MainMenu
