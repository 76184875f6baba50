/*
 * Creates the stage stock as a component on its own scene object, then fills it from content and
 * schemas.
 */
#include "tools/content_stage_stock.h"

#include "engine/core/scene_object.h"
#include "game/scenes/content_stage_stock.h"

ContentStageStock::ContentStageStock(std::vector<std::shared_ptr<UpgradeSchema>> schemas) {
    stageStock = &engine::SceneObject::Create("StageStock").AddComponent<Stage::Cell::StageStock>();
    FillStageStockFromContent(*stageStock, content, std::move(schemas));
}
