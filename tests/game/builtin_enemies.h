#pragma once
// The fixture catalogue in a stage stock, and the 31 built-in enemy creatures written into an
// asset folder: each has a jaw and id % 4 spikes, and its id as its texture.

#include <filesystem>
#include <string>

#include "engine/storage/files.h"
#include "game/app/save_slot.h"
#include "game/creature/catalogue.h"
#include "game/creature/stage_stock.h"
#include "game/data/txt_utils.h"
#include "tests/game/fixtures.h"

namespace gametest {

inline void FillFixtureCatalogue(Stage::StageStock& stock) {
    stock.upgradesSchemas = Catalogue::Parse(engine::Files::ReadAll(FixtureAssets() / "catalogue.json")).schemas;
    stock.Begin();
}

inline void WriteBuiltInEnemies(const std::filesystem::path& assets) {
    const std::filesystem::path folder = assets / "Stage/Cell/Enemies";
    std::filesystem::create_directories(folder);
    for (int id = 0; id < 31; ++id) {
        SaveSlot slot;
        slot.stages.cell.texture = id;
        slot.stages.cell.AddUpgradeObject("Jaw", UpgradeObjectData({0, 0, 1}, 0, 0));
        for (int s = 0; s < id % 4; ++s)
            slot.stages.cell.AddUpgradeObject("Spike", UpgradeObjectData({0.3f + static_cast<float>(s), 0, 0}, 0, 0));
        engine::Files::ReplaceAtomically(folder / (std::to_string(id) + ".txt"), TxtUtils::Serialize(slot));
    }
}

}  // namespace gametest
