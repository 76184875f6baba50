#include "game/menu/creature_holder.h"

#include "game/app/graphic_quality_level.h"
#include "game/creature/creature_builder.h"

namespace MainMenu {

void CreatureHolder::CreateCreature(const CreaturesHolderInfo& info, Stage::CreatureStagesSave& creatureStages) {
    if (!info.stageStock || !info.behaviour || !modelContainer) return;
    GraphicQualityLevel::SetDifference(-1);
    CreatureBuilder builder(creatureStages.cell, *info.stageStock, *info.behaviour);
    builder.SetScale(previewScale);
    builder.Model().SetParent(modelContainer.get(), false);
    builder.Rotate();
}

}  // namespace MainMenu
