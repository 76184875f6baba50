/*
 * Indexes the upgrade schemas by id and picks the assets that match the graphics quality.
 */
#include "game/creature/stage_stock.h"

#include "game/app/graphic_quality_level.h"
#include "game/creature/catalogue_error.h"

namespace Stage {

void StageStock::Begin() {
    // Filled aside and moved in at the end, so a duplicate id throws with `upgrades` unchanged.
    // Null schemas are skipped.
    Catalogue byName;
    for (const auto& schema : upgradesSchemas) {
        if (!schema) continue;
        if (!byName.emplace(schema->Id(), schema).second)
            throw CatalogueError("the stage's catalogue holds the upgrade '" + schema->Id() + "' twice");
    }
    upgrades = std::move(byName);
}

StageStock::QualityLevel& StageStock::SelectedQualityLevel() {
    // Read once into a local, because reading uses up the one-shot quality offset.
    const int level = GraphicQualityLevel::Value();
    if (level >= static_cast<int>(qualityLevels.size()))
        throw CatalogueError("the stage's stock has no quality level " + std::to_string(level));
    return qualityLevels[static_cast<std::size_t>(level)];
}

}  // namespace Stage
