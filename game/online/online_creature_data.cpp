/*
 * Turns one downloaded record into a creature slot; save is set only after parsing and the upgrade
 * check both succeed.
 */
#include "game/online/online_creature_data.h"

#include <exception>

#include "game/creature/creature_save_check.h"
#include "game/data/txt_utils.h"

namespace MainMenu {

OnlineCreatureData::OnlineCreatureData(Parser& parser, const UpgradeCatalogue& catalogue) {
    author = parser.Paragraph();
    // The whole row is taken before it is parsed, so a broken creature text leaves the parser at
    // the next record.
    const std::string text = parser.Row();
    try {
        auto slot = std::make_shared<SaveSlot>(TxtUtils::Deserialize<SaveSlot>(text));
        const std::vector<CreatureSaveCheck::SkippedUpgrade> skipped = CreatureSaveCheck::Check(slot->Creature(), catalogue);
        if (!skipped.empty()) {
            problem = "upgrade '" + skipped.front().id.substr(0, 40) + "' " + skipped.front().reason;
            return;
        }
        save = std::move(slot);
    } catch (const std::exception& error) {
        // Whatever is wrong with this record stays with it: the batch goes on.
        problem = error.what();
    }
}

}  // namespace MainMenu
