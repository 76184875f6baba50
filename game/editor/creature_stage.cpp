/*
 * Rebuilds the id index, skipping empty entries; a repeated id keeps the last one.
 */
#include "game/editor/creature_stage.h"

namespace CreatureEditor {

void CreatureStage::Begin() {
    upgradesInfo.clear();
    for (const auto& info : upgrades)
        if (info) upgradesInfo[info->Id()] = info;
    if (creatureStock) creatureStock->Begin();
}

}  // namespace CreatureEditor
