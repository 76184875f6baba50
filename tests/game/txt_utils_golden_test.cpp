// The worked examples of the save format, byte for byte, written and read.
#include <gtest/gtest.h>

#include "game/data/txt_utils.h"
#include "tests/game/save_texts.h"

// Holds the format to fixed texts: a record is serialized and compared character for character,
// then the text is read back, its fields are checked, and the result is serialized again. That
// second comparison catches a value that was misread but has no check of its own, because it would
// change the rewritten text. The tests share nothing but the SaveTexts samples.
TEST(TxtUtilsGolden, NewCreatureFile) {
    EXPECT_EQ(TxtUtils::Serialize(SaveSlot()), SaveTexts::newCreature);

    SaveSlot read = TxtUtils::Deserialize<SaveSlot>(SaveTexts::newCreature);
    const Stage::Cell::CreatureSave& c = read.stages.cell;
    EXPECT_TRUE(c.upgrades.empty());
    EXPECT_EQ(c.bonesAmount, 1);
    EXPECT_EQ(c.bonesSizes, std::vector<float>{0});
    // Stops the test on a wrong size, because the next lines index both colours.
    ASSERT_EQ(c.colors.size(), 2u);
    EXPECT_EQ(c.colors[0], engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(c.colors[1], engine::Color32(255, 235, 4, 255));
    EXPECT_EQ(TxtUtils::Serialize(read), SaveTexts::newCreature);
}

TEST(TxtUtilsGolden, CreatureWithAnUpgrade) {
    EXPECT_EQ(TxtUtils::Serialize(SaveTexts::ElectroSlot()), SaveTexts::electroCreature);

    SaveSlot read = TxtUtils::Deserialize<SaveSlot>(SaveTexts::electroCreature);
    const Stage::Cell::CreatureSave& c = read.stages.cell;
    EXPECT_EQ(c.bonesAmount, 3);
    EXPECT_EQ(c.bonesSizes, (std::vector<float>{0, 0.5f, 0}));
    EXPECT_EQ(c.texture, 2);
    ASSERT_EQ(c.upgrades.size(), 1u);
    const Stage::Cell::UpgradeSave& u = *c.upgrades[0];
    EXPECT_EQ(u.id, "Electro");
    EXPECT_EQ(u.level, 1);
    ASSERT_EQ(u.objects.size(), 1u);
    EXPECT_EQ(u.objects[0].rotY, 90);
    EXPECT_EQ(u.objects[0].position.x, 0.25f);
    EXPECT_EQ(u.objects[0].position.y, -0.5f);
    EXPECT_EQ(u.objects[0].size, 0);
    EXPECT_EQ(TxtUtils::Serialize(read), SaveTexts::electroCreature);
}

TEST(TxtUtilsGolden, NewProgressMarksItsDerivedStageProgress) {
    PlayerCreatureData::Progress progress;
    // A Progress without a stageProgress fails with SerializeError, so one has to be set before
    // writing.
    progress.stageProgress = std::make_shared<Stage::Cell::StageProgress>();
    EXPECT_EQ(TxtUtils::Serialize(progress), SaveTexts::newProgress);

    auto read = TxtUtils::Deserialize<PlayerCreatureData::Progress>(SaveTexts::newProgress);
    EXPECT_EQ(read.stage, 0);
    // The cast yields null if the reader built anything but the type that the text names.
    auto* cell = dynamic_cast<Stage::Cell::StageProgress*>(read.stageProgress.get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->level, 0);
    EXPECT_EQ(cell->creaturesInfo.CurrentAmount(), 0);
    EXPECT_EQ(TxtUtils::Serialize(read), SaveTexts::newProgress);
}
