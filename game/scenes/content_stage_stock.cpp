#include "game/scenes/content_stage_stock.h"

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "game/app/global_stock.h"
#include "game/app/graphic_quality_level.h"
#include "game/creature/global_creature_data.h"
#include "game/creature/stage_stock_filling.h"

ContentStageStock::ContentStageStock(std::vector<std::shared_ptr<UpgradeSchema>> schemas) {
    engine::SceneObject::Create("GlobalStock").AddComponent<GlobalStock>().mainBodyMaterial = content.mainBodyMaterial();
    stageStock = &engine::SceneObject::Create("StageStock").AddComponent<Stage::Cell::StageStock>();

    std::vector<Stage::StageStock::QualityLevel> levels(static_cast<std::size_t>(GraphicQualityLevel::amount));
    for (int q = 0; q < GraphicQualityLevel::amount; ++q) {
        Stage::StageStock::QualityLevel& level = levels[static_cast<std::size_t>(q)];
        for (int id = 0; id < static_cast<int>(GlobalCreatureData::size.size()); ++id) {
            const content::Stock::Body& body = content.body(q, id);
            level.bodies.push_back({body.texture, body.model});
        }
        level.textures = content.patterns(q);
        for (engine::SceneObject* upgrade : content.upgrades(q)) level.upgrades.emplace_back(upgrade);
    }
    Stage::FillStageStock(*stageStock, std::move(levels), std::move(schemas), content.mainBodyMaterial()->name);
}
