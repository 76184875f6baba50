// The game killed (SIGKILL) at random moments while it saves a creature and its settings: a
// child process saves in a loop, alternating between two versions of everything, and is killed;
// then the game's own readers read what it left. Each file and setting must be one of the two
// versions, whole, never a mix or a broken one, and the next save still works.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <random>
#include <thread>

#include "engine/storage/stored_settings.h"
#include "game/app/player_creature_data.h"
#include "game/app/preference.h"
#include "game/app/storage.h"
#include "game/creature/creature_helper.h"
#include "tests/game/save_texts.h"
#include "tests/game/temp_folders.h"

namespace {

constexpr std::string_view creatureId = "0123456789abcdef0123456789abcdef";
constexpr int rounds = 60;
// Longest wait before a kill: several whole saves on a slow disk.
constexpr int maxKillDelayMicros = 20000;

struct Versions {
    std::array<SaveSlot, 2> slots;
    std::array<PlayerCreatureData::Progress, 2> progress;
    std::array<std::string, 2> slotTexts, progressTexts;

    Versions() {
        slots[0] = TxtUtils::Deserialize<SaveSlot>(SaveTexts::newCreature);
        slots[1] = SaveTexts::ElectroSlot();
        for (int i = 0; i < 2; ++i) {
            progress[i].stageProgress = progress[i].GetStageProgress();
            progress[i].stageProgress->level = 4 * i;
            slotTexts[i] = TxtUtils::Serialize(slots[i]);
            progressTexts[i] = TxtUtils::Serialize(progress[i]);
        }
    }
};

// One version of everything, as the game saves it.
void SaveVersion(const Versions& versions, const PlayerCreatureData& creature, int version) {
    creature.Save(versions.slots[version]);
    versions.progress[version].Save(creatureId);
    Preference::SetMusic(version == 1);
}

// Saves both versions over and over; tells the parent through `ready` once each was saved.
[[noreturn]] void SaveForever(const Versions& versions, int ready) {
    const PlayerCreatureData creature{std::string(creatureId)};
    for (long i = 0;; ++i) {
        SaveVersion(versions, creature, static_cast<int>(i % 2));
        if (i == 1 && ::write(ready, "r", 1) != 1) ::_exit(2);
    }
}

std::size_t TemporaryFiles(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp.") != std::string::npos) ++count;
    return count;
}

}  // namespace

TEST(SaveKill, EverySaveKilledAtRandomLeavesTheOldVersionOrTheNewOne) {
    TempFolders folders;
    const Versions versions;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delay(0, maxKillDelayMicros);
    const std::string path = Storage::GetLocalCreaturesPath(creatureId);

    for (int round = 0; round < rounds; ++round) {
        // The child opens the settings on its own: no connection may cross the fork.
        engine::StoredSettings::CloseShared();
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            SaveForever(versions, pipe[1]);
        }
        ::close(pipe[1]);
        char ready = 0;
        ASSERT_EQ(::read(pipe[0], &ready, 1), 1) << "round " << round << ": the saving child died before it saved";
        ::close(pipe[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        // What the game reads when it starts again.
        const std::string slot = TxtUtils::Serialize(Storage::DeserializeTxt<SaveSlot>(path));
        EXPECT_TRUE(slot == versions.slotTexts[0] || slot == versions.slotTexts[1]) << "round " << round << ": " << slot;
        const std::string progress = TxtUtils::Serialize(PlayerCreatureData::Progress::Load(creatureId));
        EXPECT_TRUE(progress == versions.progressTexts[0] || progress == versions.progressTexts[1])
            << "round " << round << ": " << progress;
        EXPECT_EQ(CreatureHelper::LoadAllCreaturesId(), std::vector<std::string>{std::string(creatureId)}) << "round " << round;
        if (testing::Test::HasFailure()) return;
    }

    // A save after the last kill works and clears the temporary file a kill may have left.
    const PlayerCreatureData creature{std::string(creatureId)};
    SaveVersion(versions, creature, 1);
    EXPECT_EQ(TxtUtils::Serialize(creature.SaveSlot()), versions.slotTexts[1]);
    EXPECT_TRUE(Preference::Music());
    EXPECT_EQ(TemporaryFiles(folders.data() / "Data" / "Creatures" / "Local"), 0u);
}
