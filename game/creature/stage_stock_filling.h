#pragma once
// Fills a stage's stock from the assets it is given (the content library's models and masks,
// the catalogue's schemas), checking first that they are laid out as the builders need:
//   - one quality level per graphics quality (0 to 2), each with a body for every body id 0 to 4;
//   - a body template's child 0 is the skeleton, whose child 0 is the upgrades bone and whose
//     further children are the 2 x id + 1 bones of the chain; its child 1 carries the skinned
//     body mesh, drawn with a material named like the main body material;
//   - every base and pattern mask of a quality level has the same size (the texture builder
//     matches their pixels by index);
//   - an upgrade template is named by its upgrade id, has its visible model as child 0, and every
//     catalogue entry has one in every quality level.
// The first fault fails with a CatalogueError naming the quality level and the asset; the stock
// is left as it was then.

#include <memory>
#include <string>
#include <vector>

#include "game/creature/stage_stock.h"
#include "game/creature/upgrade_schema.h"

namespace Stage {

void FillStageStock(StageStock& stock, std::vector<StageStock::QualityLevel> qualityLevels,
                    std::vector<std::shared_ptr<UpgradeSchema>> schemas, const std::string& mainBodyMaterialName);

}  // namespace Stage
