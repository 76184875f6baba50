/*
 * Cuts a creature down to a DNA budget and spends the rest on upgrade levels, changing the given
 * save in place. SetChoices, run by the constructor, sets the budget and turns the paid parts into
 * choices and level entries. ChooseUpgrades then pays for choices in random order and removes what
 * it cannot afford, and ChooseUpgradesLevels must follow it, because it spends what remains in
 * leftDna.
 */
#include "game/creature/creature_save_editor.h"

#include <algorithm>
#include <cassert>

#include "engine/core/random.h"
#include "game/app/global_data.h"
#include "game/app/global_info.h"
#include "game/creature/catalogue_error.h"
#include "game/creature/global_creature_data.h"

namespace Stage {

namespace {
// Levels are bought while more than this is left, each for levelPrice.
constexpr int levelBudgetFloor = 10;
constexpr int levelPrice = 3;
}  // namespace

// The level is reset through the shared pointer, so the caller's upgrade changes too.
CreatureSaveEditor::UpgradeLevel::UpgradeLevel(std::shared_ptr<Cell::UpgradeSave> upgrade) : upgradeSave(std::move(upgrade)) {
    upgradeSave->level = 0;
}

bool CreatureSaveEditor::UpgradeLevel::Add() {
    if (upgradeSave->level >= GlobalCreatureData::levelsAmount) return false;
    ++upgradeSave->level;
    return true;
}

CreatureSaveEditor::CreatureSaveEditor(const StageStock& stageStock, CreatureSave& save_, int levelDiff)
    : save(save_), upgradesSchemas(stageStock.upgrades) {
    SetChoices(levelDiff);
}

const Stage::StageInfo& CreatureSaveEditor::StageInfo() { return GlobalInfo::stage(); }

void CreatureSaveEditor::SetChoices(int levelDiff) {
    leftDna = StageInfo().DNA().GetAmount(levelDiff + GlobalData::Level());
    for (const std::shared_ptr<UpgradeSave>& upgrade : save.Upgrades()) {
        auto found = upgradesSchemas.find(upgrade->id);
        if (found == upgradesSchemas.end())
            throw CatalogueError("the creature's upgrade '" + upgrade->id + "' is not in the stage's catalogue");
        const UpgradeSchema& schema = *found->second;
        // Free parts enter neither list, so they cost nothing, cannot be dropped and keep their
        // level.
        if (schema.dna == 0) continue;
        int copies = upgrade->ObjectsCount();
        // The first paid jaw is charged up front and one copy is held back from the choices. No
        // check is made that the budget covers it, so leftDna can go below 0 here.
        if (!anyJaw && schema.bodyPart == BodyPart::Jaw) {
            anyJaw = true;
            leftDna -= schema.dna;
            --copies;
        }
        auto cell = std::dynamic_pointer_cast<Cell::UpgradeSave>(upgrade);
        assert(cell && "upgrade levels belong to cell-stage upgrades");
        upgradesLevels.emplace_back(std::move(cell));
        if (schema.oneTimePurchase) {
            choices.push_back({upgrade->id, schema.dna, true});
        } else {
            // One choice per copy: three copies of a part costing 4 can be kept or dropped
            // separately, for 4 DNA apiece.
            for (int i = 0; i < copies; ++i) choices.push_back({upgrade->id, schema.dna, false});
        }
    }
}

void CreatureSaveEditor::RemoveLevels(const std::string& id) {
    std::erase_if(upgradesLevels, [&](const UpgradeLevel& l) { return l.upgradeSave->id == id; });
}

// Draws from the pool without putting back, with k equal to the pool's size. With 10 DNA and costs
// drawn as 6, 5, 4, the first is kept (4 left), the second is dropped and the third is kept (0
// left).
void CreatureSaveEditor::ChooseUpgrades() {
    std::vector<Choice> pool = choices;
    for (int k = static_cast<int>(choices.size()); k >= 1; --k) {
        const int r = engine::Random::Range(0, k);
        const Choice choice = pool[static_cast<std::size_t>(r)];
        pool.erase(pool.begin() + r);
        if (leftDna >= choice.cost) {
            leftDna -= choice.cost;
        } else if (choice.singleUse) {
            save.RemoveUpgrade(choice.id);
            RemoveLevels(choice.id);
        } else if (save.RemoveRandomUpgradeObject(choice.id)) {
            // The last copy has gone and the upgrade with it, so its level entry must go too, or
            // DNA would be spent on a part the creature no longer has.
            RemoveLevels(choice.id);
        }
    }
}

// Starting from 15 DNA, two levels are bought (12, then 9) and the loop stops, since 9 is not
// above 10.
void CreatureSaveEditor::ChooseUpgradesLevels() {
    int k = static_cast<int>(upgradesLevels.size());
    if (k <= 0 || leftDna <= levelBudgetFloor) return;
    do {
        const int r = engine::Random::Range(0, k);
        if (upgradesLevels[static_cast<std::size_t>(r)].Add()) {
            leftDna -= levelPrice;
        } else {
            // An upgrade at the top level costs nothing and leaves the draw, and k shrinks with
            // the list. Leaving the loop with the last entry avoids a draw from an empty range.
            upgradesLevels.erase(upgradesLevels.begin() + r);
            if (k < 2) break;
            --k;
        }
    } while (leftDna > levelBudgetFloor);
}

}  // namespace Stage
