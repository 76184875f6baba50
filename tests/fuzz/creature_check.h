#pragma once
// What the game does with a creature read from outside before anyone sees it: the save check
// against the shipped catalogue and, when it passes, a build on a small headless stock whose
// upgrades are the catalogue's. A refusal by the check is a CreatureBuildError; a save that
// passes it must build, so anything thrown then, or a crash, is a fault.

#include <string>
#include <vector>

#include "engine/storage/files.h"
#include "game/app/graphic_quality_level.h"
#include "game/creature/catalogue.h"
#include "game/creature/creature_build_error.h"
#include "game/creature/creature_builder.h"
#include "game/creature/creature_save_check.h"
#include "tests/game/builder_stock.h"

namespace fuzzcheck {

class Builds {
public:
    static Builds& Shared() {
        static Builds builds;
        return builds;
    }

    void CheckAndBuild(Stage::CreatureSave& save) {
        try {
            (void)CreatureSaveCheck::Check(save, catalogue);
        } catch (const CreatureBuildError&) {
            return;
        }
        GraphicQualityLevel::current = 1;
        GraphicQualityLevel::difference = 0;
        // The small stock has two patterns where the game has more: any pattern is shown as one of them.
        const std::unique_ptr<Stage::CreatureSave> shown = save.Clone();
        shown->texture = static_cast<int>(static_cast<unsigned>(shown->texture) % patterns);
        CreatureBuilder builder(*shown, *stock->stock, hooks);
        engine::DestroyImmediate(builder.Model().sceneObject());
    }

private:
    Builds() : engine(buildertest::QuietEngine(1)) {
        catalogue = Catalogue::Parse(engine::Files::ReadAll(std::string(PLANKTON_SOURCE_DIR) + "/assets/catalogue.json")).ById();
        buildertest::FixtureStock::Options options;
        options.upgrades.clear();
        for (const auto& [id, schema] : catalogue) options.upgrades.push_back({id, schema->placement, schema->bodyPart, true, false});
        stock = std::make_unique<buildertest::FixtureStock>(options);
        patterns = static_cast<unsigned>(stock->stock->qualityLevels[1].textures.size());
    }

    engine::Engine engine;
    UpgradeCatalogue catalogue;
    std::unique_ptr<buildertest::FixtureStock> stock;
    unsigned patterns = 1;
    buildertest::NoHooks hooks;
};

}  // namespace fuzzcheck
