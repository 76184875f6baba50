#pragma once
// A stage stock filled from the content library's generated stock (bodies, base and pattern
// masks, upgrade models of every quality level) and a catalogue's upgrade schemas, with the
// global stock that carries the main body material. Needs a running engine; the templates stay
// in the content stock's inactive holder, which goes with the scene.

#include <memory>
#include <vector>

#include "content/templates/stock.h"
#include "game/creature/stage_stock.h"
#include "game/creature/upgrade_schema.h"

class ContentStageStock {
public:
    // CatalogueError when the content's assets are not laid out as the builders read them.
    explicit ContentStageStock(std::vector<std::shared_ptr<UpgradeSchema>> schemas);

    Stage::Cell::StageStock& stock() { return *stageStock; }
    // The generated templates (the editor's and the stage's scene templates among them).
    const content::Stock& templates() const { return content; }

private:
    content::Stock content;
    Stage::Cell::StageStock* stageStock = nullptr;
};
