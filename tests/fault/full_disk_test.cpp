// A full disk while the game saves, made with a file-size limit (RLIMIT_FSIZE, SIGXFSZ
// ignored: a write past the limit fails with EFBIG as one on a full disk fails with ENOSPC).
// Whichever file cannot grow, the save fails with a FileError (what the editor tells the
// player about) whose message names the file, and what was saved before is kept.
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

#include <filesystem>
#include <functional>

#include "engine/storage/stored_settings.h"
#include "game/app/player_creature_data.h"
#include "game/app/storage.h"
#include "game/creature/creature_helper.h"
#include "tests/game/save_texts.h"
#include "tests/game/temp_folders.h"

namespace {

constexpr std::string_view keptId = "0123456789abcdef0123456789abcdef";
constexpr std::string_view newId = "fedcba9876543210fedcba9876543210";

// Files of this process cannot grow past `bytes` while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

std::uintmax_t Size(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

}  // namespace

TEST(FullDisk, ASaveThatCannotBeWrittenFailsClearlyAndKeepsWhatWasSaved) {
    const SaveSlot small = TxtUtils::Deserialize<SaveSlot>(SaveTexts::newCreature);
    const SaveSlot large = SaveTexts::ElectroSlot();
    struct Case {
        const char* what;
        // The file that cannot grow, named in the message.
        std::function<std::filesystem::path(const TempFolders&)> full;
        // The save that meets the full disk.
        std::function<void()> save;
    };
    const Case cases[] = {
        {"the creature's file",
         [](const TempFolders& f) { return f.data() / "Data" / "Creatures" / "Local" / (std::string(keptId) + ".txt"); },
         [&] { PlayerCreatureData{std::string(keptId)}.Save(large); }},
        {"a new creature's first save, which stores its progress, file and listing",
         [](const TempFolders& f) { return f.data() / "settings.sqlite-wal"; },
         [&] { PlayerCreatureData{std::string(newId)}.Save(large); }},
        {"the progress", [](const TempFolders& f) { return f.data() / "settings.sqlite-wal"; },
         [&] {
             PlayerCreatureData::Progress progress = PlayerCreatureData::Progress::Load(keptId);
             progress.stageProgress->level = 3;
             progress.Save(keptId);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolders folders;
        PlayerCreatureData{std::string(keptId)}.Save(small);
        const std::string keptProgress = engine::StoredSettings::Shared().GetString(keptId).value_or("");
        const std::filesystem::path full = c.full(folders);
        ASSERT_GT(Size(full), 0u);
        {
            // The full file cannot grow by a byte; the new creature text is longer than the old.
            const FileSizeLimit limit(Size(full));
            try {
                c.save();
                ADD_FAILURE() << "the save reported success";
            } catch (const engine::FileError& error) {
                EXPECT_NE(std::string(error.what()).find(full.parent_path().string()), std::string::npos) << error.what();
            }
        }
        // What was saved before reads back, from a store opened afresh.
        engine::StoredSettings::CloseShared();
        EXPECT_EQ(TxtUtils::Serialize(PlayerCreatureData{std::string(keptId)}.SaveSlot()), TxtUtils::Serialize(small));
        EXPECT_EQ(engine::StoredSettings::Shared().GetString(keptId).value_or(""), keptProgress);
        EXPECT_EQ(CreatureHelper::LoadAllCreaturesId(), std::vector<std::string>{std::string(keptId)});
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folders.data()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
    }
}
