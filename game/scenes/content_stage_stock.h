#pragma once
// A stage stock filled from the content library's generated stock (bodies, base and pattern
// masks, upgrade models of every quality level, the abilities' button icons) and a catalogue's
// upgrade schemas, with the global stock that carries the main body material. Needs a running
// engine; the templates stay in the content stock's inactive holder, which goes with the scene.

#include <memory>
#include <vector>

#include "content/templates/stock.h"
#include "game/creature/stage_stock.h"
#include "game/creature/upgrade_schema.h"

// Fills `stageStock`, gives every ability schema its icon and every interactive upgrade its
// part template, bound to the part behaviour. CatalogueError when the content's
// assets are not laid out as the builders read them.
void FillStageStockFromContent(Stage::StageStock& stageStock, const content::Stock& content,
                               std::vector<std::shared_ptr<UpgradeSchema>> schemas);
