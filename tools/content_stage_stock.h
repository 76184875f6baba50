#pragma once
// A stage stock filled from the content library's generated stock (bodies, base and pattern
// masks, upgrade models of every quality level) and a catalogue's upgrade schemas, with the
// global stock that carries the main body material. Needs a running engine; the templates stay
// in the content stock's inactive holder.

#include <memory>
#include <vector>

#include "content/templates/stock.h"
#include "game/creature/stage_stock.h"
#include "game/creature/upgrade_schema.h"

class ContentStageStock {
public:
    // CatalogueError when the content's assets are not laid out as the builders read them.
    explicit ContentStageStock(std::vector<std::shared_ptr<UpgradeSchema>> schemas);

    Stage::StageStock& stock() { return *stageStock; }

private:
    content::Stock content;
    Stage::StageStock* stageStock = nullptr;
};
