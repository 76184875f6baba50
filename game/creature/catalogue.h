#pragma once
// The upgrade catalogue's data file (assets/catalogue.json): every schema of the cell stage and
// the editor's box of each. Every entry is validated; the first bad one fails the load with a
// CatalogueError naming the file, the entry (by id) and the field.
//
//     {"upgrades": [
//         {"id": "Electro", "bodyPart": "Default", "placement": "Body", "improvement": "Ability",
//          "changeableSize": false, "changeableLevel": true, "dna": 12, "oneTimePurchase": true,
//          "abilityIcon": "Icons/Electro", "template": null,
//          "box": {"radius": 0.3, "height": 0.8, "center": [0, 0.1, 0]}},
//         ...]}
//
// "abilityIcon" names the icon asset (required for abilities, absent otherwise), "template" the
// interactive part template (a name, or null for none). Ids are letters, digits and "_": an
// ability's id is also the name of its class ("Stage.Cell." + id).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/creature/catalogue_error.h"
#include "game/creature/upgrade_info.h"
#include "game/creature/upgrade_schema.h"

struct Catalogue {
    static constexpr std::string_view fileName = "catalogue.json";

    // Reads and validates the text; `source` names it in errors.
    static Catalogue Parse(std::string_view text, std::string_view source = fileName);
    // Catalogue::fileName in the asset folder.
    static Catalogue Load();

    // The schemas by id, as CreatureSaveCheck and the stage's stock look them up.
    UpgradeCatalogue ById() const;

    // In the file's order.
    std::vector<std::shared_ptr<UpgradeSchema>> schemas;
    std::vector<CreatureEditor::UpgradeInfo> infos;
};
