/*
 * Checks how typed cells are packed into the integer and string keys of the shared settings store,
 * and how that store behaves by itself. Tests write through Storage or Preference, then read the
 * raw key to pin the stored layout, so a change of bit positions or key names fails here. Every
 * test opens with its own TempFolders, so cells start unset.
 */
#include <gtest/gtest.h>

#include "engine/storage/stored_settings.h"
#include "game/app/preference.h"
#include "game/app/storage.h"
#include "tests/game/temp_folders.h"
#include "tests/game/save_texts.h"

namespace {
// A missing key, or one that holds a string, reads as -1, which keeps it apart from a stored 0.
int Stored(std::string_view key) { return engine::StoredSettings::Shared().GetInt(key).value_or(-1); }

enum class Wide : std::int32_t { Big = 300 };
}  // namespace

TEST(StorageCells, BoolCellsShareOneKeyAndRecordWhichWereWritten) {
    TempFolders folders;
    // Sound is bit 1 of both keys: writing false leaves b0 at 0, while ib0 becomes 2 to record
    // that the cell was written. Music, still unwritten, reads as its default of true.
    Storage::Set(BoolCell::Sound, false);
    EXPECT_EQ(Stored("b0"), 0);
    EXPECT_EQ(Stored("ib0"), 2);
    EXPECT_FALSE(Preference::Sound());
    EXPECT_TRUE(Preference::Music());
    EXPECT_FALSE(Storage::IsSet(BoolCell::Music));

    Preference::SetMusic(true);
    Preference::SetSound(true);
    EXPECT_EQ(Stored("b0"), 3);
    EXPECT_EQ(Stored("ib0"), 3);
    EXPECT_TRUE(Storage::ExpectValue(BoolCell::Music, true));
    // ExpectValue compares and then stores the expected value. This call returns false because
    // Music was true, yet it clears bit 0, so b0 drops from 3 to 2.
    EXPECT_FALSE(Storage::ExpectValue(BoolCell::Music, false));
    EXPECT_FALSE(Storage::Get(BoolCell::Music));
    EXPECT_EQ(Stored("b0"), 2);
}

TEST(StorageCells, ByteCellsPackFourToAKey) {
    TempFolders folders;
    EXPECT_EQ(Storage::Get(ByteCell::CellControl), 0);
    EXPECT_EQ(Storage::Get(ByteCell::CellControl, 7), 7);
    Preference::Cell::SetControl(1);
    EXPECT_EQ(Preference::Cell::Control(), 1);
    EXPECT_EQ(Stored("y0"), 1);
    EXPECT_EQ(Stored("iy0"), 1);

    // Cell ids beyond the named ones show the key scheme.
    Storage::Set(static_cast<ByteCell>(1), std::uint8_t{0xAB});
    EXPECT_EQ(Stored("y0"), 0xAB01);
    EXPECT_EQ(Stored("iy0"), 3);
    // Cell number / 4 picks the key and the remainder picks the byte, so cell 4 is the low byte of
    // y1. The written flags take one bit per cell, so iy0 still covers it, with bit 4 (16).
    Storage::Set(static_cast<ByteCell>(4), std::uint8_t{9});
    EXPECT_EQ(Stored("y1"), 9);
    EXPECT_EQ(Stored("iy0"), 3 | 16);
    Storage::Set(static_cast<ByteCell>(3), std::uint8_t{0xFF});
    // Cell 3 fills the top byte and with it the sign bit, so the stored int is negative; the cast
    // gives the expected value the same bits.
    EXPECT_EQ(Stored("y0"), static_cast<int>(0xFF00AB01u));
    EXPECT_EQ(Storage::Get(static_cast<ByteCell>(3)), 0xFF);

    // Only the low byte fits: 300 is 0x12C, which leaves 0x2C, or 44.
    Storage::Set(ByteCell::CellControl, Wide::Big);
    EXPECT_EQ(Storage::Get(ByteCell::CellControl), 44);
    EXPECT_EQ(Storage::Get<Wide>(ByteCell::CellControl), static_cast<Wide>(44));
    EXPECT_EQ(Stored("y0") & 0xFF00, 0xAB00);  // the neighbour cell keeps its bits
}

TEST(StorageCells, IntAndStringCells) {
    TempFolders folders;
    EXPECT_EQ(Storage::Get(IntCell::RunId), 0);
    EXPECT_FALSE(Storage::IsSet(IntCell::RunId));
    EXPECT_EQ(Storage::Get(IntCell::RunId, 5), 5);
    EXPECT_EQ(Storage::Increment(IntCell::RunId), 1);
    EXPECT_EQ(Stored("i0"), 1);
    EXPECT_TRUE(Storage::IsSet(IntCell::RunId));

    EXPECT_EQ(Storage::Get(StringCell::LocalCreatures), "");
    EXPECT_EQ(Storage::Get(StringCell::LocalCreatures, "none"), "none");
    // The first call finds no match but stores "x", so the same call then succeeds.
    EXPECT_FALSE(Storage::ExpectValue(StringCell::LocalCreatures, "x"));
    EXPECT_TRUE(Storage::ExpectValue(StringCell::LocalCreatures, "x"));
    EXPECT_EQ(engine::StoredSettings::Shared().GetString("s0"), "x");

    Storage::Set(StringCell::LocalCreatures, SaveTexts::ElectroSlot());
    EXPECT_EQ(Storage::Get(StringCell::LocalCreatures), SaveTexts::electroCreature);
    EXPECT_EQ(Storage::Get<SaveSlot>(StringCell::LocalCreatures).stages.cell.texture, 2);
}

TEST(StorageCells, StringArraysSplitAtEverySemicolon) {
    TempFolders folders;
    struct Case {
        const char* stored;
        std::vector<std::string> expected;
    };
    // Blank text gives no elements, but otherwise empty pieces are kept, even after a final
    // semicolon.
    for (const auto& [stored, expected] : {Case{"", {}}, Case{"  \t", {}}, Case{"ab;cd", {"ab", "cd"}},
                                           Case{"a;;b", {"a", "", "b"}}, Case{"a;", {"a", ""}}, Case{"one", {"one"}}}) {
        Storage::Set(StringCell::LocalCreatures, stored);
        EXPECT_EQ(Storage::GetArray(StringCell::LocalCreatures), expected) << stored;
    }
    Storage::Set(StringCell::LocalCreatures, std::vector<std::string>{"x", "y"});
    EXPECT_EQ(Storage::Get(StringCell::LocalCreatures), "x;y");
    Storage::Set(StringCell::LocalCreatures, std::vector<std::string>{});
    // An empty array is stored as empty text and still counts as written, so the default below is
    // not used.
    EXPECT_TRUE(Storage::IsSet(StringCell::LocalCreatures));
    EXPECT_EQ(Storage::Get(StringCell::LocalCreatures, "default"), "");
}

TEST(StoredSettings, KeysHoldOneValueAndSurviveReopening) {
    TempFolders folders;
    {
        engine::StoredSettings store(folders.data() / "store.sqlite");
        store.SetInt("k", 5);
        // A key has one value of one type: writing the string replaces the integer, and reading
        // with the other type gives nullopt.
        EXPECT_EQ(store.GetString("k"), std::nullopt);
        store.SetString("k", "text");
        EXPECT_EQ(store.GetInt("k"), std::nullopt);
        store.SetString("empty", "");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    engine::StoredSettings again(folders.data() / "store.sqlite");
    EXPECT_EQ(again.GetString("k"), "text");
    EXPECT_EQ(again.GetString("empty"), "");
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_FALSE(again.HasKey("gone"));
    again.DeleteAll();
    EXPECT_FALSE(again.HasKey("k"));
    // The parent of this path is a regular file, so no store can be opened there.
    EXPECT_THROW(engine::StoredSettings(folders.data() / "store.sqlite" / "inside"), engine::StorageError);
}
