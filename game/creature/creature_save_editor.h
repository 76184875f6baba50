#pragma once
// Stage::CreatureSaveEditor: makes one level-adjusted variant of a built-in creature. With the
// DNA budget of its level it keeps paid parts at random until the budget fits (one copy of the
// first paid jaw always stays), then spends what is left on upgrade levels. Free parts always
// stay, at their saved level.

#include <memory>
#include <string>
#include <vector>

#include "game/creature/cell_upgrade_save.h"
#include "game/creature/creature_save.h"
#include "game/creature/stage_info.h"
#include "game/creature/stage_stock.h"

namespace Stage {

class CreatureSaveEditor {
public:
    // A paid part that may be kept or dropped.
    struct Choice {
        std::string id;
        int cost = 0;
        bool singleUse = false;
    };
    // A paid upgrade whose level can be raised; making one resets the level to 0.
    class UpgradeLevel {
    public:
        explicit UpgradeLevel(std::shared_ptr<Cell::UpgradeSave> upgrade);
        // False once the level is 3; otherwise one level more.
        bool Add();

        std::shared_ptr<Cell::UpgradeSave> upgradeSave;
    };

    // Keeps the save (changed in place) and the stock's catalogue, then SetChoices(levelDiff).
    // CatalogueError when the save names an upgrade the catalogue does not have.
    CreatureSaveEditor(const StageStock& stageStock, CreatureSave& save, int levelDiff);
    virtual ~CreatureSaveEditor() = default;

    CreatureSave& Save() const { return save; }
    static const Stage::StageInfo& StageInfo();
    void Choose() {
        ChooseUpgrades();
        ChooseUpgradesLevels();
    }
    void SetChoices(int levelDiff);
    void ChooseUpgrades();
    void ChooseUpgradesLevels();

    std::vector<Choice> choices;
    CreatureSave& save;
    std::vector<UpgradeLevel> upgradesLevels;
    const StageStock::Catalogue& upgradesSchemas;
    bool anyJaw = false;
    int leftDna = 0;

private:
    void RemoveLevels(const std::string& id);
};

namespace Cell {
class CreatureSaveEditor : public Stage::CreatureSaveEditor {
public:
    using Stage::CreatureSaveEditor::CreatureSaveEditor;
};
}  // namespace Cell

}  // namespace Stage
