/*
 * Fills a stage stock from generated art and the catalogue's upgrade schemas. It gathers bodies,
 * patterns and upgrade models for each quality level, completes the schemas with ability icons and
 * part templates, and then moves both into the stage stock. The schemas are shared objects, so the
 * icons and templates set here also show in the caller's own list.
 */
#include "game/scenes/content_stage_stock.h"

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "game/app/global_stock.h"
#include "game/app/graphic_quality_level.h"
#include "game/creature/global_creature_data.h"
#include "game/creature/catalogue_error.h"
#include "game/creature/stage_stock_filling.h"
#include "game/stage/cell/parts/part_templates.h"

void FillStageStockFromContent(Stage::StageStock& stageStock, const content::Stock& content,
                               std::vector<std::shared_ptr<UpgradeSchema>> schemas) {
    engine::SceneObject::Create("GlobalStock").AddComponent<GlobalStock>().mainBodyMaterial = content.mainBodyMaterial();
    std::vector<Stage::StageStock::QualityLevel> levels(static_cast<std::size_t>(GraphicQualityLevel::amount));
    for (int q = 0; q < GraphicQualityLevel::amount; ++q) {
        Stage::StageStock::QualityLevel& level = levels[static_cast<std::size_t>(q)];
        for (int id = 0; id < static_cast<int>(GlobalCreatureData::size.size()); ++id) {
            const content::Stock::Body& body = content.body(q, id);
            // Bodies go in by ascending id, so a body's index in the list equals its id.
            level.bodies.push_back({body.texture, body.model});
        }
        level.textures = content.patterns(q);
        for (engine::SceneObject* upgrade : content.upgrades(q)) level.upgrades.emplace_back(upgrade);
    }
    for (const std::shared_ptr<UpgradeSchema>& schema : schemas)
        if (schema->improvement == Improvement::Ability) schema->abilityIcon = content.abilityIcon(schema->name);
    for (const std::shared_ptr<UpgradeSchema>& schema : schemas) {
        if (schema->templateName.empty()) continue;
        engine::SceneObject* part = content.interactivePart(schema->name);
        // The name is checked too, so a part that exists under a wrong name stops the fill instead
        // of being bound.
        if (!part || part->name != schema->templateName)
            throw CatalogueError("upgrades[" + schema->name + "].template: the content has no part template '" + schema->templateName + "'");
        Stage::Cell::PartTemplates::Bind(*part, schema->templateName);
        // The schema points at the content's own object, not at a copy.
        schema->template_ = part;
    }
    Stage::FillStageStock(stageStock, std::move(levels), std::move(schemas), content.mainBodyMaterial()->name);
}
