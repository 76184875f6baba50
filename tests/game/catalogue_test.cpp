/*
 * Checks how the catalogue's JSON becomes schemas and boxes, and how a stage stock uses them. The
 * good fixture is loaded once through the assets folder; the error table then damages one field at
 * a time in a fresh parse and expects a message that names the entry and the field. The stock
 * tests cover the index by id that Begin builds, and the choice of a quality level with an offset
 * that lasts for one call.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/files.h"
#include "engine/storage/folders.h"
#include "game/app/graphic_quality_level.h"
#include "game/creature/catalogue.h"
#include "game/creature/stage_stock.h"
#include "tests/game/fixtures.h"

namespace {
std::string FixtureText() { return engine::Files::ReadAll(FixtureAssets() / "catalogue.json"); }
}  // namespace

TEST(Catalogue, LoadsEveryEntryWithItsBox) {
    // The assets folder is global, so it is pointed at the fixture only for the load and reset
    // straight after; the checks below work on data already in memory.
    engine::Folders::SetAssets(FixtureAssets());
    const Catalogue catalogue = Catalogue::Load();
    engine::Folders::SetAssets({});
    ASSERT_EQ(catalogue.schemas.size(), 4u);
    const UpgradeSchema& jaw = *catalogue.schemas[0];
    EXPECT_EQ(jaw.Id(), "Jaw");
    EXPECT_EQ(jaw.bodyPart, BodyPart::Jaw);
    EXPECT_EQ(jaw.dna, 5);
    EXPECT_EQ(jaw.templateName, "JawPart");
    const UpgradeSchema& electro = *catalogue.schemas[2];
    EXPECT_EQ(electro.improvement, Improvement::Ability);
    EXPECT_TRUE(electro.oneTimePurchase);
    EXPECT_EQ(electro.abilityIconName, "Icons/Electro");
    EXPECT_TRUE(electro.templateName.empty());
    EXPECT_EQ(catalogue.schemas[3]->placement, Placement::OverBody);
    const auto& box = catalogue.infos[2].box;
    EXPECT_TRUE(box.IsSphere());
    EXPECT_EQ(box.center, engine::Vector3(0, 0.1f, 0));
    EXPECT_EQ(catalogue.infos[2].Id(), "Electro");
    // Infos and schemas run in parallel: entry 2 of both is Electro, and the info points to the
    // same schema object rather than to a copy.
    EXPECT_EQ(catalogue.infos[2].schema, catalogue.schemas[2]);
}

TEST(Catalogue, TheFirstBadEntryIsNamedWithItsField) {
    struct Case {
        const char* pointer;  // a JSON pointer into the fixture
        nlohmann::json value;
        const char* message;
    };
    // An entry is named by its id where that is usable. With the malformed id 'Sp ike' the message
    // falls back to the position counted from one, so index 1 is reported as #2.
    const std::vector<Case> cases = {
        {"/upgrades/1/dna", -3, "upgrade 'Spike': field 'dna'"},
        {"/upgrades/1/dna", 2.5, "upgrade 'Spike': field 'dna'"},
        {"/upgrades/0/bodyPart", "Mouth", "upgrade 'Jaw': field 'bodyPart': 'Mouth' is not one of Default, Jaw"},
        {"/upgrades/2/placement", 1, "upgrade 'Electro': field 'placement': expected a string"},
        {"/upgrades/3/changeableSize", "yes", "upgrade 'Crest': field 'changeableSize'"},
        {"/upgrades/1/id", "Jaw", "upgrade 'Jaw': field 'id': the id is used by an earlier entry"},
        {"/upgrades/1/id", "Sp ike", "upgrade #2: field 'id'"},
        {"/upgrades/2/abilityIcon", "", "upgrade 'Electro': field 'abilityIcon'"},
        {"/upgrades/1/abilityIcon", "x", "upgrade 'Spike': field 'abilityIcon': only abilities"},
        {"/upgrades/1/box/radius", 0, "upgrade 'Spike': field 'box.radius'"},
        {"/upgrades/1/box/center", nlohmann::json::array({0, 1}), "field 'box.center'"},
        {"/upgrades/1/box/height", "tall", "field 'box.height'"},
        {"/upgrades/1/template", 3, "field 'template'"},
        {"/upgrades/1/colour", "red", "upgrade 'Spike': field 'colour': unknown field"},
    };
    for (const Case& c : cases) {
        nlohmann::json json = nlohmann::json::parse(FixtureText());
        // Assigning through a JSON pointer replaces the field or creates it when absent, which is
        // how the unknown 'colour' gets in.
        json[nlohmann::json::json_pointer(c.pointer)] = c.value;
        try {
            Catalogue::Parse(json.dump());
            ADD_FAILURE() << "no error for " << c.pointer;
        } catch (const CatalogueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // rfind from position 0 can match only at the start, so this checks that the message
            // begins with the file name.
            EXPECT_EQ(std::string(e.what()).rfind("catalogue.json: ", 0), 0u) << e.what();
        }
    }
    nlohmann::json missing = nlohmann::json::parse(FixtureText());
    // A missing field cannot be written as a table row, since a row always assigns a value.
    missing["upgrades"][2].erase("improvement");
    EXPECT_THROW(Catalogue::Parse(missing.dump()), CatalogueError);
    EXPECT_THROW(Catalogue::Parse("{\"upgrades\": [1]}"), CatalogueError);
    // Text that is cut off must also surface as a CatalogueError; the JSON library's own exception
    // would fail this line.
    EXPECT_THROW(Catalogue::Parse("{\"upgrades\": "), CatalogueError);
    EXPECT_THROW(Catalogue::Parse("[]"), CatalogueError);
}

TEST(StageStock, BeginIndexesTheCatalogueAndRefusesDuplicates) {
    Stage::Cell::StageStock stock;
    stock.upgradesSchemas = Catalogue::Parse(FixtureText()).schemas;
    stock.Begin();
    EXPECT_EQ(stock.upgrades.size(), 4u);
    EXPECT_EQ(stock.upgrades.at("Spike")->dna, 3);
    // The added entry is the same schema object, so even an exact repeat counts as a duplicate id.
    stock.upgradesSchemas.push_back(stock.upgradesSchemas[0]);
    EXPECT_THROW(stock.Begin(), CatalogueError);
}

TEST(StageStock, TheSelectedQualityLevelTakesTheOneShotOffset) {
    Stage::Cell::StageStock stock;
    stock.qualityLevels.resize(3);
    // Gives level i exactly i + 1 textures, so the texture count tells which level was selected.
    for (int i = 0; i < 3; ++i) stock.qualityLevels[static_cast<std::size_t>(i)].textures.resize(static_cast<std::size_t>(i + 1));
    GraphicQualityLevel::SetDifference(-1);
    EXPECT_EQ(stock.SelectedQualityLevel().textures.size(), 1u);
    // The first call used up the offset of -1 and got level 0; this one is back at level 1.
    EXPECT_EQ(stock.SelectedQualityLevel().textures.size(), 2u);
    GraphicQualityLevel::SetDifference(1);
    EXPECT_EQ(stock.SelectedQualityLevel().textures.size(), 3u);
    stock.qualityLevels.resize(1);
    // The offset of +1 is spent, so the plain level 1 is asked for, and a stock of one level has
    // no such entry.
    EXPECT_THROW(stock.SelectedQualityLevel(), CatalogueError);
}
