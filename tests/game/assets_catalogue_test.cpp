// The catalogue that ships in assets/: it loads cleanly and holds every upgrade the game names,
// each of the kind its role needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "content/templates/stock.h"
#include "content/templates/upgrade_templates.h"
#include "engine/core/engine.h"
#include "engine/storage/folders.h"
#include "game/creature/catalogue.h"
#include "game/creature/stage_stock.h"

TEST(ShippedCatalogue, HoldsEveryUpgradeTheGameNamesWithItsRole) {
    engine::Folders::SetAssets(std::filesystem::path(PLANKTON_SOURCE_DIR) / "assets");
    const Catalogue catalogue = Catalogue::Load();
    engine::Folders::SetAssets({});
    Stage::Cell::StageStock stock;
    stock.upgradesSchemas = catalogue.schemas;
    stock.Begin();

    struct Role {
        BodyPart bodyPart;
        Placement placement;
        Improvement improvement;
        // The interactive part template, or empty for none.
        const char* templateName;
    };
    const Role ability{BodyPart::Default, Placement::Body, Improvement::Ability, ""};
    const Role visual{BodyPart::Default, Placement::Body, Improvement::None, ""};
    const std::map<std::string, Role> roles = {
        // Ability ids are the names of the ability classes ("Stage.Cell." + id).
        {"Electro", ability},
        {"Pump", ability},
        {"Spinner", ability},
        {"Speedup", ability},
        {"Ink", ability},
        {"Poison", ability},
        // Mouths share the body part Jaw, so a creature carries one kind.
        {"Jaw", {BodyPart::Jaw, Placement::Body, Improvement::None, "JawPart"}},
        {"Fangs", {BodyPart::Jaw, Placement::Body, Improvement::None, "FangsPart"}},
        {"Proboscis", {BodyPart::Jaw, Placement::Body, Improvement::None, "ProboscisPart"}},
        {"Sucker", {BodyPart::Jaw, Placement::Body, Improvement::None, "SuckerPart"}},
        {"Spike", {BodyPart::Default, Placement::Body, Improvement::None, "SpikePart"}},
        {"Flagellum", {BodyPart::Default, Placement::Body, Improvement::Speed, ""}},
        {"Fin", {BodyPart::Default, Placement::Body, Improvement::Agility, ""}},
        {"Eye", visual},
        {"Antenna", visual},
        {"Frill", visual},
        {"Crest", {BodyPart::Default, Placement::OverBody, Improvement::None, ""}},
    };
    ASSERT_EQ(stock.upgrades.size(), roles.size()) << "an upgrade the game does not name";
    for (const auto& [id, role] : roles) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(stock.upgrades.contains(id));
        const UpgradeSchema& schema = *stock.upgrades.at(id);
        EXPECT_EQ(schema.bodyPart, role.bodyPart);
        EXPECT_EQ(schema.placement, role.placement);
        EXPECT_EQ(schema.improvement, role.improvement);
        EXPECT_EQ(schema.templateName, role.templateName);
        EXPECT_EQ(schema.abilityIconName, role.improvement == Improvement::Ability ? "Icons/" + id : "");
        // The editor offers the level only beside the size: a level that can change needs a
        // size that can, or the player could never raise it.
        if (schema.changeableLevel) {
            EXPECT_TRUE(schema.changeableSize);
        }
        // A level changes only what abilities and movement parts do; elsewhere it would be
        // DNA spent on nothing.
        const bool levelActs = role.improvement != Improvement::None;
        EXPECT_EQ(schema.changeableLevel, levelActs);
    }
}

// The editor's boxes are the models' bounds at the middle quality; a model that changes shape
// without its box makes the editor refuse or allow the wrong placements.
TEST(ShippedCatalogue, EveryBoxIsItsModelsMeasure) {
    engine::Folders::SetAssets(std::filesystem::path(PLANKTON_SOURCE_DIR) / "assets");
    const Catalogue catalogue = Catalogue::Load();
    engine::Folders::SetAssets({});
    engine::Engine engine;
    content::Stock models;
    ASSERT_FALSE(catalogue.infos.empty());
    for (const CreatureEditor::UpgradeInfo& info : catalogue.infos) {
        SCOPED_TRACE(info.Id());
        const content::UpgradeTemplates::Box measured = content::UpgradeTemplates::MeasureBox(models.upgrade(1, info.Id()));
        constexpr float tolerance = 0.01f;
        EXPECT_NEAR(info.box.radius, measured.radius, tolerance);
        EXPECT_NEAR(info.box.height, measured.height, tolerance);
        EXPECT_NEAR(info.box.center.x, measured.center.x, tolerance);
        EXPECT_NEAR(info.box.center.y, measured.center.y, tolerance);
        EXPECT_NEAR(info.box.center.z, measured.center.z, tolerance);
    }
}
