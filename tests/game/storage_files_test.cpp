#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <set>
#include <sys/file.h>
#include <unistd.h>

#include "engine/storage/files.h"
#include "game/app/other_utils.h"
#include "game/app/storage.h"
#include "tests/game/save_texts.h"
#include "tests/game/temp_folders.h"

namespace {
std::string Read(const std::filesystem::path& p) { return engine::Files::ReadAll(p); }
}  // namespace

TEST(StorageFiles, TextFilesLiveUnderTheDataFolder) {
    TempFolders folders;
    EXPECT_EQ(Storage::DataPath(), (folders.data() / "Data").string() + "/");
    EXPECT_EQ(Storage::StreamingPath(), folders.assets().string() + "/");
    Storage::CreateStructure();
    Storage::CreatePath({Storage::localCreatures});
    Storage::CreatePath({Storage::localCreatures});  // an existing folder is no error
    EXPECT_TRUE(std::filesystem::is_directory(folders.data() / "Data" / "Creatures" / "Local"));

    const std::string id = OtherUtils::UUID();
    const std::string name = Storage::GetLocalCreaturesPath(id);
    EXPECT_EQ(name, "Creatures/Local/" + id);
    Storage::SerializeToTxt(name, SaveTexts::ElectroSlot());
    EXPECT_EQ(Read(folders.data() / "Data" / "Creatures" / "Local" / (id + ".txt")), SaveTexts::electroCreature);
    EXPECT_EQ(Storage::DeserializeTxt<SaveSlot>(name).stages.cell.texture, 2);
    EXPECT_EQ(Storage::GetFileContent(name), SaveTexts::electroCreature);
    EXPECT_EQ(Storage::LoadFile(name).GetWord(), "{stages");

    std::optional<SaveSlot> slot;
    EXPECT_TRUE(Storage::TryDeserializeTxt(name, slot));
    EXPECT_TRUE(slot.has_value());
    Storage::DeleteTxtFile(name);
    Storage::DeleteTxtFile(name);
    EXPECT_FALSE(Storage::TryDeserializeTxt(name, slot));
    EXPECT_FALSE(slot.has_value());
    EXPECT_THROW(Storage::DeserializeTxt<SaveSlot>(name), engine::FileNotFoundError);
    EXPECT_THROW(Storage::GetFileContent(name), engine::FileNotFoundError);

    DataWriter writer;
    writer.Write(3);
    Storage::SaveFile("note", writer);
    EXPECT_EQ(Storage::GetFileContent("note"), "3 ");
    // A byte-order mark written by another program is not part of the text.
    Storage::SaveFile("bom", std::string_view("\xEF\xBB\xBFtext"));
    EXPECT_EQ(Storage::GetFileContent("bom"), "text");
}

TEST(StorageFiles, ABadTextInAFileRaisesTheFormatError) {
    TempFolders folders;
    Storage::CreateStructure();
    Storage::SaveFile("broken", std::string_view("{stages {cell {"));
    EXPECT_THROW(Storage::DeserializeTxt<SaveSlot>("broken"), TextFormatError);
}

TEST(StorageFiles, CreatureIdsMustBeThirtyTwoLowercaseHexDigits) {
    TempFolders folders;
    for (std::string_view bad : {"", "0123456789abcdef0123456789abcdeF", "0123456789abcdef0123456789abcde",
                                 "0123456789abcdef0123456789abcdef0", "../../../../etc/passwd0123456789a",
                                 "0123456789abcdef0123456789abc;ef", "0123456789abcdef\n123456789abcdef"}) {
        EXPECT_FALSE(Storage::IsValidCreatureId(bad)) << bad;
        EXPECT_THROW(Storage::GetLocalCreaturesPath(bad), InvalidCreatureIdError) << bad;
    }
    EXPECT_TRUE(Storage::IsValidCreatureId("0123456789abcdef0123456789abcdef"));
    try {
        Storage::GetLocalCreaturesPath("../x");
    } catch (const InvalidCreatureIdError& e) {
        EXPECT_NE(std::string(e.what()).find("'../x' is not 32 lowercase hexadecimal digits"), std::string::npos) << e.what();
    }
}

TEST(StorageFiles, ReplacingAFileNeverWritesIntoTheOldOne) {
    TempFolders folders;
    const auto file = folders.data() / "file.txt";
    engine::Files::ReplaceAtomically(file, "old content");
    // A reader holding the old file keeps reading it whole while it is replaced: the new bytes
    // go to another file that takes the old one's name only when complete.
    const int fd = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    engine::Files::ReplaceAtomically(file, std::string(1 << 20, 'n'));
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    ::close(fd);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), "old content");
    EXPECT_EQ(Read(file).size(), 1u << 20);
    // No temporary file is left behind, and a failed write leaves the file as it was.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.data()), {}), 1);
    EXPECT_THROW(engine::Files::ReplaceAtomically(folders.data() / "missing" / "x.txt", "x"), engine::FileError);
    std::filesystem::create_directory(folders.data() / "dir.txt");
    EXPECT_THROW(engine::Files::ReplaceAtomically(folders.data() / "dir.txt", "x"), engine::FileError);
    EXPECT_EQ(Read(file).size(), 1u << 20);
}

// A crash between creating the temporary file and renaming it leaves that file behind. A later
// run (which may have the same process id) still saves, and removes the leftovers of the same
// target, but never the temporary file of a write that is still going on.
TEST(StorageFiles, TemporaryFilesLeftByACrashNeitherBlockNorStay) {
    TempFolders folders;
    const auto file = folders.data() / "creature.txt";
    const auto leftover = [&](const std::string& suffix) {
        const auto path = file.string() + ".tmp." + suffix;
        std::ofstream(path) << "half a save";
        return std::filesystem::path(path);
    };
    for (int n = 0; n < 64; ++n) leftover(std::to_string(::getpid()) + "." + std::to_string(n));
    leftover("0123456789abcdef");
    const auto otherTarget = folders.data() / "other.txt.tmp.0123456789abcdef";
    std::ofstream(otherTarget) << "another file's leftover";
    // A write in progress holds its temporary file locked.
    const auto live = leftover("fedcba9876543210");
    const int liveFd = ::open(live.c_str(), O_RDONLY);
    ASSERT_GE(liveFd, 0);
    ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);

    engine::Files::ReplaceAtomically(file, "whole save");
    EXPECT_EQ(Read(file), "whole save");
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folders.data())) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"creature.txt", live.filename().string(), otherTarget.filename().string()}));
    ::close(liveFd);
    engine::Files::ReplaceAtomically(file, "next save");
    EXPECT_FALSE(std::filesystem::exists(live));
}

// A reader with a limit reads at most one byte past it, whatever the file: an endless device
// ends the read at once.
TEST(StorageFiles, LimitedReadsStopOneBytePastTheLimit) {
    TempFolders folders;
    const auto file = folders.data() / "ten.txt";
    engine::Files::ReplaceAtomically(file, "0123456789");
    EXPECT_EQ(engine::Files::ReadAll(file, 10), "0123456789");
    EXPECT_THROW(engine::Files::ReadAll(file, 9), engine::FileTooLargeError);
    EXPECT_THROW(engine::Files::ReadAll("/dev/zero", 1 << 20), engine::FileTooLargeError);
    EXPECT_EQ(engine::Files::ReadAll("/dev/null", 0), "");

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    ASSERT_EQ(::write(pipeFds[1], "abc", 3), 3);
    ::close(pipeFds[1]);
    try {
        engine::Files::ReadAll(pipeFds[0], "standard input", 2);
        ADD_FAILURE() << "a pipe past the limit was read";
    } catch (const engine::FileTooLargeError& e) {
        EXPECT_STREQ(e.what(), "standard input is larger than 2 bytes");
    }
    ::close(pipeFds[0]);
}

TEST(StorageFiles, BinaryObjectFilesAndPackagedAssets) {
    TempFolders folders;
    Storage::CreateStructure();
    Storage::SerializeToFile("slot", SaveTexts::ElectroSlot());
    const std::string bytes = Storage::ConvertFileToBytesArray("slot");
    EXPECT_EQ(bytes.substr(0, 4), "PLKB");
    auto read = Storage::DeserializeFile<SaveSlot>("slot");
    ASSERT_TRUE(read);
    EXPECT_EQ(TxtUtils::Serialize(*read), SaveTexts::electroCreature);

    // A missing file is first copied from the packaged assets.
    engine::Files::ReplaceAtomically(folders.assets() / "packaged.bin", bytes);
    auto unpacked = Storage::DeserializeFile<SaveSlot>("packaged");
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(unpacked->stages.cell.upgrades[0]->id, "Electro");
    EXPECT_TRUE(std::filesystem::exists(folders.data() / "Data" / "packaged.bin"));
    EXPECT_THROW(Storage::DeserializeFile<SaveSlot>("nowhere"), engine::FileNotFoundError);

    const std::string copy = Storage::GetStreamingAssetPath(Storage::DataPath() + "copy.bin", "packaged.bin");
    EXPECT_EQ(Read(copy), bytes);
}
