// Enemy evolution: the DNA budget of a level, the parts a variant keeps, and the queue of enemy
// kinds in the progress.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/core/random.h"
#include "engine/storage/files.h"
#include "engine/storage/folders.h"
#include "engine/storage/stored_settings.h"
#include "game/app/global_data.h"
#include "game/app/global_info.h"
#include "game/app/other_utils.h"
#include "game/creature/catalogue.h"
#include "game/creature/creature_save_editor.h"
#include "game/creature/creatures_id_factory.h"
#include "game/data/txt_utils.h"
#include "tests/game/builtin_enemies.h"
#include "tests/game/fixtures.h"
#include "tests/game/temp_folders.h"

using Stage::Cell::CreatureSave;

namespace {
UpgradeObjectData At(float x, float z) { return UpgradeObjectData({x, 0, z}, 0, 0); }

// A player's creature at level 0, the fixture catalogue in a stock, and 31 built-in creatures.
struct Evolution {
    TempFolders folders;
    Stage::Cell::StageStock stock;
    Stage::Cell::CreaturesIdFactory factory;

    Evolution() {
        gametest::FillFixtureCatalogue(stock);
        gametest::WriteBuiltInEnemies(folders.assets());
        GlobalData::playerCreature = std::make_shared<PlayerCreatureData>(OtherUtils::UUID());
        engine::Random::InitState(17);
    }
    ~Evolution() { GlobalData::playerCreature.reset(); }

    Stage::Cell::StageProgress::CreaturesInfo& Info() {
        return GlobalData::GetStageProgress<Stage::Cell::StageProgress>()->creaturesInfo;
    }
    std::string Stored() { return engine::StoredSettings::Shared().GetString(GlobalData::playerCreature->id).value_or(""); }
};
}  // namespace

TEST(StageInfo, CellStageNumbers) {
    const Stage::StageInfo& stage = GlobalInfo::stage();
    EXPECT_EQ(stage.creaturesPerLevel(), 2);
    EXPECT_EQ(stage.levelsAmount(), 30);
    EXPECT_EQ(stage.name(), "Cell");
    EXPECT_EQ(stage.DNA().GetAmount(0), 25);
    EXPECT_EQ(stage.DNA().GetAmount(3), 37);
    EXPECT_EQ(stage.DNA().GetMax(), 141);
    EXPECT_EQ(GlobalInfo::fps, 30);
}

TEST(CreatureSaveEditor, TheBudgetFollowsTheRelativeLevel) {
    Evolution e;
    GlobalData::StageProgress()->level = 2;
    EXPECT_EQ(GlobalInfo::stage().DNA().GetAmount(), 33);
    GlobalData::StageProgress()->level = 0;
    for (auto [levelDiff, budget] : {std::pair{-1, 21}, {0, 25}, {1, 29}, {2, 33}}) {
        CreatureSave free;
        free.AddUpgradeObject("Crest", At(0, 0));
        Stage::Cell::CreatureSaveEditor editor(e.stock, free, levelDiff);
        EXPECT_EQ(editor.leftDna, budget) << levelDiff;
        EXPECT_TRUE(editor.choices.empty());
        editor.Choose();
        EXPECT_EQ(free.upgrades[0]->level, 0);  // free parts keep their level
    }
}

TEST(CreatureSaveEditor, TheFirstJawIsPaidFirstAndNeverOffered) {
    Evolution e;
    auto jaw = std::make_shared<UpgradeSchema>(*e.stock.upgrades.at("Jaw"));
    jaw->dna = 30;
    e.stock.upgrades["Jaw"] = jaw;
    CreatureSave save;
    save.AddUpgradeObject("Jaw", At(0, 1));
    Stage::Cell::CreatureSaveEditor editor(e.stock, save, -1);
    EXPECT_TRUE(editor.anyJaw);
    EXPECT_EQ(editor.leftDna, 21 - 30);
    EXPECT_TRUE(editor.choices.empty());
    editor.Choose();
    EXPECT_EQ(save.upgrades.size(), 1u);
    EXPECT_EQ(save.upgrades[0]->objects.size(), 1u);

    // A second copy is offered, and dropped when the budget cannot pay it.
    CreatureSave two;
    two.AddUpgradeObject("Jaw", At(0.5f, 1));
    two.AddUpgradeObject("Jaw", At(-0.5f, 1));
    Stage::Cell::CreatureSaveEditor poor(e.stock, two, -1);
    ASSERT_EQ(poor.choices.size(), 1u);
    poor.Choose();
    EXPECT_EQ(two.upgrades[0]->objects.size(), 1u);
}

TEST(CreatureSaveEditor, LowBudgetsDropPartsAndHighOnesRaiseLevels) {
    Evolution e;
    auto make = [] {
        CreatureSave save;
        for (float x : {0.5f, 1.0f, 1.5f}) save.AddUpgradeObject("Spike", At(x, 0));
        save.AddUpgradeObject("Electro", At(0, 0));
        save.AddUpgradeObject("Crest", At(0, -1));
        save.upgrades[2]->level = 2;
        return save;
    };
    CreatureSave poor = make();
    Stage::Cell::CreatureSaveEditor drop(e.stock, poor, -6);  // 1 DNA
    EXPECT_EQ(drop.choices.size(), 4u);  // three spike copies and the one-time ability
    drop.Choose();
    ASSERT_EQ(poor.upgrades.size(), 1u);
    EXPECT_EQ(poor.upgrades[0]->id, "Crest");
    EXPECT_EQ(poor.upgrades[0]->level, 2);
    EXPECT_TRUE(drop.upgradesLevels.empty());

    CreatureSave rich = make();
    Stage::Cell::CreatureSaveEditor keep(e.stock, rich, 20);  // 105 DNA
    keep.Choose();
    ASSERT_EQ(rich.upgrades.size(), 3u);
    EXPECT_EQ(rich.upgrades[0]->objects.size(), 3u);
    // 105 - 19 for the parts leaves 86: both paid upgrades reach level 3 for 18.
    EXPECT_EQ(rich.upgrades[0]->level, 3);
    EXPECT_EQ(rich.upgrades[1]->level, 3);
    EXPECT_EQ(keep.leftDna, 86 - 18);
    EXPECT_EQ(rich.upgrades[2]->level, 2);
}

TEST(CreatureSaveEditor, LevelsAreBoughtWhileMoreThanTenIsLeft) {
    Evolution e;
    CreatureSave save;
    save.AddUpgradeObject("Spike", At(1, 0));
    Stage::Cell::CreatureSaveEditor editor(e.stock, save, 0);
    editor.leftDna = 11;
    editor.ChooseUpgradesLevels();
    EXPECT_EQ(save.upgrades[0]->level, 1);
    EXPECT_EQ(editor.leftDna, 8);

    // A full upgrade leaves the candidates; the loop ends with the last one.
    save.upgrades[0]->level = 3;
    editor.leftDna = 40;
    editor.ChooseUpgradesLevels();
    EXPECT_TRUE(editor.upgradesLevels.empty());
    EXPECT_EQ(editor.leftDna, 40);
    EXPECT_EQ(save.upgrades[0]->level, 3);
}

TEST(CreatureSaveEditor, AnUpgradeOutsideTheCatalogueIsAnError) {
    Evolution e;
    CreatureSave save;
    save.AddUpgradeObject("Unknown", At(0, 0));
    EXPECT_THROW(Stage::Cell::CreatureSaveEditor(e.stock, save, 0), CatalogueError);
}

TEST(CreaturesInfo, FillAddsFourLevelsOfTwoKindsAndSaves) {
    Evolution e;
    auto& info = e.Info();
    info.Fill(e.stock, e.factory, 4, -1);
    EXPECT_EQ(info.CurrentAmount(), 8);
    EXPECT_EQ(info.TotalUsed(), 8);
    std::set<std::string> ids;
    for (const auto& c : info.current) ids.insert(c->id);
    EXPECT_EQ(ids.size(), 8u);
    for (const auto& c : info.current) EXPECT_EQ(c->save.texture, std::stoi(c->id));

    // The saved progress holds the queue and reads back the same.
    const std::string stored = e.Stored();
    auto read = TxtUtils::Deserialize<PlayerCreatureData::Progress>(stored);
    auto* cell = dynamic_cast<Stage::Cell::StageProgress*>(read.stageProgress.get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->creaturesInfo.CurrentAmount(), 8);
    EXPECT_EQ(TxtUtils::Serialize(read), stored);

    // Later starts find eight entries and add nothing (the progress is saved again).
    engine::StoredSettings::Shared().DeleteKey(GlobalData::playerCreature->id);
    info.Fill(e.stock, e.factory, 4, -1);
    EXPECT_EQ(info.CurrentAmount(), 8);
    EXPECT_EQ(e.Stored(), stored);
    // A queue of exactly creaturesLevels entries returns without saving.
    while (info.CurrentAmount() > 4) info.current.pop_back();
    engine::StoredSettings::Shared().DeleteKey(GlobalData::playerCreature->id);
    info.Fill(e.stock, e.factory, 4, -1);
    EXPECT_EQ(info.CurrentAmount(), 4);
    EXPECT_FALSE(engine::StoredSettings::Shared().HasKey(GlobalData::playerCreature->id));

    SimpleSet<std::shared_ptr<Stage::Cell::StageProgress::CreaturesInfo::Creature>> set = info.CurrentToSimpleSet();
    EXPECT_EQ(set.length, 4);
    EXPECT_EQ(set.RemoveFirst(), info.current.front());
}

// A built-in creature that cannot be read ends Fill and AddNew with the queue, the used ids and
// the stored progress as they were, however many kinds were picked before it.
TEST(CreaturesInfo, AFillOrAnAdditionThatFailsChangesNothing) {
    Evolution e;
    auto& info = e.Info();
    info.Fill(e.stock, e.factory, 1, 0);
    const std::string stored = e.Stored();
    const std::string before = TxtUtils::Serialize(info);
    for (int id = 1; id < 31; id += 2)
        engine::Files::ReplaceAtomically(e.folders.assets() / "Stage/Cell/Enemies" / (std::to_string(id) + ".txt"), "{broken");
    EXPECT_THROW(info.Fill(e.stock, e.factory, 4, -1), TextFormatError);
    EXPECT_EQ(TxtUtils::Serialize(info), before);
    EXPECT_EQ(e.Stored(), stored);
    EXPECT_THROW(info.AddNew(e.stock, e.factory, 4), TextFormatError);
    EXPECT_EQ(TxtUtils::Serialize(info), before);
}

TEST(CreaturesInfo, AWonLevelSlidesTheWindowUp) {
    Evolution e;
    auto& info = e.Info();
    info.Fill(e.stock, e.factory, 4, -1);
    const std::string third = info.current[2]->id;
    info.AddNew(e.stock, e.factory, 4);
    EXPECT_EQ(info.CurrentAmount(), 8);
    EXPECT_EQ(info.current.front()->id, third);
    EXPECT_EQ(info.TotalUsed(), 10);
}

TEST(CreaturesInfo, UsedIdsAreWipedOnceEightyPercentAreTaken) {
    Evolution e;
    auto& info = e.Info();
    for (int i = 0; i < 23; ++i) info.used.Add(std::to_string(i));
    info.AddNew(e.stock, e.factory, 4);
    EXPECT_EQ(info.TotalUsed(), 25);  // 23 and 24 used keep the set
    info.used.Clear();
    for (int i = 0; i < 24; ++i) info.used.Add(std::to_string(i));
    info.AddNew(e.stock, e.factory, 4);
    EXPECT_EQ(info.TotalUsed(), 1);  // the second pick found 25 used and wiped them
}

namespace {
// One line per queued kind: its id, then each upgrade with its level and the places of its
// copies, in save order.
std::string Summary(const Stage::Cell::StageProgress::CreaturesInfo& info) {
    std::ostringstream text;
    for (const auto& kind : info.current) {
        text << kind->id << ":";
        for (const auto& upgrade : kind->save.upgrades) {
            text << " " << upgrade->id << " L" << upgrade->level;
            for (const auto& copy : upgrade->objects) text << " (" << copy.position.x << " " << copy.position.y << ")";
            text << ";";
        }
        text << "\n";
    }
    return text.str();
}
}  // namespace

// The kinds a new progress meets and how they change over six won levels, on the shipped
// catalogue and built-in creatures with one seed. PLANKTON_REWRITE_GOLDEN=1 writes the expected
// text anew (after a deliberate change of the evolution, the catalogue or the creatures).
TEST(CreaturesInfo, ASeededEvolutionOfTheShippedCreaturesIsItsGolden) {
    TempFolders folders;
    const std::filesystem::path assets = std::filesystem::path(PLANKTON_SOURCE_DIR) / "assets";
    engine::Folders::SetAssets(assets);
    Stage::Cell::StageStock stock;
    stock.upgradesSchemas = Catalogue::Load().schemas;
    stock.Begin();
    GlobalData::playerCreature = std::make_shared<PlayerCreatureData>(OtherUtils::UUID());
    engine::Random::InitState(2024);
    const Stage::Cell::CreaturesIdFactory factory;
    auto& info = GlobalData::GetStageProgress<Stage::Cell::StageProgress>()->creaturesInfo;

    info.Fill(stock, factory, 4, -1);
    std::string evolution = "filled\n" + Summary(info);
    for (int won = 1; won <= 6; ++won) {
        GlobalData::StageProgress()->level = won;
        info.AddNew(stock, factory, 4);
        evolution += "won " + std::to_string(won) + "\n" + Summary(info);
    }
    GlobalData::playerCreature.reset();

    const std::filesystem::path golden = FixtureAssets().parent_path() / "evolution_golden.txt";
    if (std::getenv("PLANKTON_REWRITE_GOLDEN")) engine::Files::ReplaceAtomically(golden, evolution);
    EXPECT_EQ(evolution, engine::Files::ReadAll(golden)) << "PLANKTON_REWRITE_GOLDEN=1 rewrites " << golden;
}

// The edges of the evolution's budget rules, each on one small creature of the fixture catalogue
// (Spike 3 per copy, Electro 10 once, Crest free).
TEST(CreatureSaveEditor, BudgetBoundaries) {
    Evolution e;
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> parts;  // upgrade id, copies
        int savedLevel;                                  // of every upgrade
        int leftDna;                                     // set before choosing
        std::string kept;                                // "id Llevel xcopies" per upgrade
        int leftAfter;
    };
    const std::vector<Case> cases = {
        {"a copy that costs exactly what is left stays", {{"Spike", 1}}, 0, 3, "Spike L0 x1", 0},
        {"a copy that costs one more is dropped", {{"Spike", 1}}, 0, 2, "", 2},
        {"a one-time purchase is paid once for all its copies", {{"Electro", 3}}, 0, 10, "Electro L0 x3", 0},
        {"a one-time purchase that cannot be paid leaves whole", {{"Electro", 2}}, 0, 9, "", 9},
        {"three copies of a one-time purchase leave whole", {{"Electro", 3}}, 0, 9, "", 9},
        {"ten left buys no level", {{"Spike", 1}}, 0, 13, "Spike L0 x1", 10},
        {"eleven left buys one", {{"Spike", 1}}, 0, 14, "Spike L1 x1", 8},
        {"a paid upgrade starts again from level 0", {{"Spike", 1}}, 2, 3, "Spike L0 x1", 0},
        {"a free part keeps its level", {{"Crest", 1}}, 2, 0, "Crest L2 x1", 0},
    };
    for (const Case& c : cases) {
        CreatureSave save;
        float x = 0.2f;
        for (auto [id, copies] : c.parts)
            for (int i = 0; i < copies; ++i, x += 0.2f) save.AddUpgradeObject(id, At(x, 0));
        for (auto& upgrade : save.upgrades) upgrade->level = c.savedLevel;
        Stage::Cell::CreatureSaveEditor editor(e.stock, save, 0);
        editor.leftDna = c.leftDna;
        editor.Choose();
        std::string kept;
        for (const auto& upgrade : save.upgrades)
            kept += (kept.empty() ? "" : ", ") + upgrade->id + " L" + std::to_string(upgrade->level) + " x" +
                    std::to_string(upgrade->objects.size());
        EXPECT_EQ(kept, c.kept) << c.what;
        EXPECT_EQ(editor.leftDna, c.leftAfter) << c.what;
    }
}

// Which part is dropped is drawn: over a few seeds every copy and every choice gets its turn.
TEST(CreatureSaveEditor, TheDroppedPartIsDrawnAtRandom) {
    Evolution e;
    std::set<float> droppedCopies;
    std::set<std::string> keptKinds;
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        // Three spike copies and budget for two: one copy goes.
        CreatureSave spikes;
        for (float x : {0.2f, 0.4f, 0.6f}) spikes.AddUpgradeObject("Spike", At(x, 0));
        Stage::Cell::CreatureSaveEditor three(e.stock, spikes, 0);
        three.leftDna = 6;
        three.Choose();
        ASSERT_EQ(spikes.upgrades.size(), 1u);
        ASSERT_EQ(spikes.upgrades[0]->objects.size(), 2u);
        std::set<float> left = {0.2f, 0.4f, 0.6f};
        for (const auto& copy : spikes.upgrades[0]->objects) left.erase(copy.position.x);
        ASSERT_EQ(left.size(), 1u);
        droppedCopies.insert(*left.begin());

        // A spike and the ability, with budget for either but not both: the first drawn stays.
        CreatureSave two;
        two.AddUpgradeObject("Spike", At(0.2f, 0));
        two.AddUpgradeObject("Electro", At(0.4f, 0));
        Stage::Cell::CreatureSaveEditor either(e.stock, two, 0);
        either.leftDna = 10;
        either.Choose();
        ASSERT_EQ(two.upgrades.size(), 1u);
        keptKinds.insert(two.upgrades[0]->id);
    }
    EXPECT_EQ(droppedCopies, (std::set<float>{0.2f, 0.4f, 0.6f}));
    EXPECT_EQ(keptKinds, (std::set<std::string>{"Spike", "Electro"}));
}
