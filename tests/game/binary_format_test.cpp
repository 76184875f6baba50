/*
 * Checks that binary records come back with the derived types they were written with, and that
 * damaged input raises BinaryFormatError instead of giving a partial record. Round trips are
 * compared through the text serialiser, which covers nested objects as well.
 */
#include <gtest/gtest.h>

#include "game/data/binary_format.h"
#include "game/data/txt_utils.h"
#include "tests/game/save_texts.h"

TEST(BinaryFormat, RecordsRoundTripWithTheirDerivedTypes) {
    PlayerCreatureData::Progress progress;
    auto cell = std::make_shared<Stage::Cell::StageProgress>();
    cell->level = 4;
    cell->creaturesInfo.used.Add("3");
    cell->creaturesInfo.current.push_back(std::make_shared<Stage::Cell::StageProgress::CreaturesInfo::Creature>(
        "3", SaveTexts::ElectroSlot().stages.cell));
    progress.stageProgress = cell;
    const std::string bytes = BinaryFormat::Write(progress);
    auto back = BinaryFormat::Read<PlayerCreatureData::Progress>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(TxtUtils::Serialize(*back), TxtUtils::Serialize(progress));

    // An empty pointer is kept as none.
    PlayerCreatureData::Progress none;
    auto readNone = BinaryFormat::Read<PlayerCreatureData::Progress>(BinaryFormat::Write(none));
    ASSERT_TRUE(readNone);
    EXPECT_EQ(readNone->stageProgress, nullptr);
}

TEST(BinaryFormat, BadFilesRaiseErrorsWithTheirOffset) {
    const std::string good = BinaryFormat::Write(SaveTexts::ElectroSlot());
    // Every proper prefix is tried, from the empty string to one byte short, so no cut may pass
    // for a complete record. Surplus bytes are refused too.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(BinaryFormat::Read<SaveSlot>(good.substr(0, n)), BinaryFormatError) << n;
    EXPECT_THROW(BinaryFormat::Read<SaveSlot>(good + "x"), BinaryFormatError);
    // A file of another record type is refused.
    EXPECT_THROW(BinaryFormat::Read<SaveSlot>(BinaryFormat::Write(PlayerCreatureData::Progress())), BinaryFormatError);
    try {
        // The hex escape ends before Z, which is no hex digit. The letters take bytes 0 to 3, the
        // value 1 is byte 4, and the unexpected Z is byte 5, the offset the message must name.
        BinaryFormat::Read<SaveSlot>("PLKB\x01Z");
        FAIL();
    } catch (const BinaryFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("byte 5"), std::string::npos) << e.what();
    }
}
