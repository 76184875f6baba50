/*
 * Checks how a stage stock is filled from quality levels and upgrade schemas, first with the good
 * catalogue of the fixture and then with damaged versions of it. The refusal test is a table: each
 * row spoils fresh copies of the two vectors, passes them to FillStageStock and expects a
 * CatalogueError whose text contains the row's fragment. The same stock serves all rows, so it is
 * compared with its earlier state after each attempt.
 */
#include <gtest/gtest.h>

#include "game/creature/catalogue_error.h"
#include "tests/game/builder_fixture.h"

using namespace buildertest;

namespace {
class StockFillingTest : public BuilderTest {
protected:
    // Returned by value, so a row can pop or push entries without touching the stock's own vector.
    std::vector<Stage::StageStock::QualityLevel> Levels() const { return stock->qualityLevels; }
    std::vector<std::shared_ptr<UpgradeSchema>> Schemas() const { return stock->upgradesSchemas; }
};
}  // namespace

TEST_F(StockFillingTest, AFilledStockIndexesItsCatalogue) {
    EXPECT_EQ(stock->qualityLevels.size(), 3u);
    EXPECT_EQ(stock->upgrades.size(), UpgradeKinds().size());
    EXPECT_EQ(stock->upgrades.at("Crest")->placement, Placement::OverBody);
}

// Assets laid out otherwise than the builders read them are refused, naming the asset, and the
// stock stays as it was.
TEST_F(StockFillingTest, AssetsTheBuildersCannotReadAreRefused) {
    struct Case {
        const char* what;
        std::function<void(std::vector<Stage::StageStock::QualityLevel>&, std::vector<std::shared_ptr<UpgradeSchema>>&)> spoil;
        std::string message;
    };
    // Fragments name positions counted from zero, as the vectors do: spoiling levels[1] must be
    // reported as quality level 1.
    const std::vector<Case> cases = {
        {"two quality levels", [](auto& levels, auto&) { levels.pop_back(); }, "3 quality levels"},
        {"four bodies", [](auto& levels, auto&) { levels[1].bodies.pop_back(); }, "quality level 1 holds 4 bodies"},
        {"a body of the wrong bone count",
         [this](auto& levels, auto&) { levels[2].bodies[3].template_ = &MakeBodyTemplate(5, holder->transform(), mainBodyMaterial, "Wrong"); },
         "quality level 2, body 3: the skeleton holds 6 children"},
        {"a body drawn with another material",
         [this](auto& levels, auto&) { levels[0].bodies[1].template_ = &MakeBodyTemplate(3, holder->transform(), partMaterial, "Other"); },
         "main body material"},
        {"a pattern of another size",
         [](auto& levels, auto&) { levels[0].textures[1] = MakeMask(engine::Color32(0, 0, 0, 255), "Odd", maskSize + 1); },
         "pattern texture 1 'Odd' is 9x9"},
        {"no pattern", [](auto& levels, auto&) { levels[0].textures.clear(); }, "no pattern textures"},
        {"an upgrade without a model", [](auto& levels, auto&) { levels[1].upgrades.pop_back(); }, "no model for the upgrade 'Eye'"},
        {"a model listed twice", [](auto& levels, auto&) { levels[1].upgrades.push_back(levels[1].upgrades[0]); }, "'Jaw' twice"},
        {"an upgrade listed twice", [](auto&, auto& schemas) { schemas.push_back(schemas[0]); }, "'Jaw' twice"},
    };
    const auto before = stock->qualityLevels[1].bodies[0].template_;
    for (const Case& c : cases) {
        auto levels = Levels();
        auto schemas = Schemas();
        // Spoils the local copies only; the next row starts again from the stock, which must
        // therefore have survived this one.
        c.spoil(levels, schemas);
        try {
            Stage::FillStageStock(*stock, levels, schemas, mainBodyMaterialName);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const CatalogueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
        // A fill that assigned before checking would show here: the first row hands over two
        // levels, yet three must remain.
        EXPECT_EQ(stock->qualityLevels.size(), 3u) << c.what;
        EXPECT_TRUE(stock->qualityLevels[1].bodies[0].template_ == before) << c.what;
        EXPECT_EQ(stock->upgrades.size(), UpgradeKinds().size()) << c.what;
    }
}
