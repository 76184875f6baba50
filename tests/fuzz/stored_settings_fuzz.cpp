// The stored settings as the game reads them back: any values under the keys of the packed
// cells, the int and string cells, the list of local creatures and a creature's progress. The
// input is a list of writes, each [kind][key][length, two bytes little-endian][value...]: an integer (the value's first
// four bytes) or a string. Then every reader runs: the settings and the run counter read, the
// list splits, a listed creature's progress either reads or raises a text-format error. Writes
// after that read back as written and leave the other cells alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/storage/folders.h"
#include "engine/storage/stored_settings.h"
#include "game/app/player_creature_data.h"
#include "game/app/preference.h"
#include "game/app/storage.h"
#include "game/creature/creature_helper.h"

namespace {

constexpr std::string_view creatureId = "0123456789abcdef0123456789abcdef";
constexpr std::string_view otherId = "fedcba9876543210fedcba9876543210";
constexpr std::string_view keys[] = {"b0", "ib0", "y0", "iy0", "i0", "s0", creatureId, otherId};

engine::StoredSettings& Settings() {
    static const bool folder = [] {
        // A folder in memory where there is one: the store syncs every write.
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        const std::filesystem::path path = base / ("plankton-settings-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        engine::Folders::SetPersistentData(path);
        std::atexit([] {
            engine::StoredSettings::CloseShared();
            std::filesystem::remove_all(engine::Folders::PersistentData());
        });
        return true;
    }();
    (void)folder;
    return engine::StoredSettings::Shared();
}

void Require(bool condition) {
    if (!condition) std::abort();
}

void ReadProgress(std::string_view id) {
    try {
        (void)PlayerCreatureData::Progress::Load(id);
    } catch (const TextFormatError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::StoredSettings& settings = Settings();
    settings.DeleteAll();
    for (std::size_t at = 0; at + 4 <= size;) {
        const std::uint8_t kind = data[at], key = data[at + 1];
        const std::size_t length = std::min<std::size_t>(data[at + 2] | data[at + 3] << 8, size - at - 4);
        const std::string_view value(reinterpret_cast<const char*>(data + at + 4), length);
        const std::string_view name = keys[key % std::size(keys)];
        if (kind % 2 == 0) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, value.data(), std::min<std::size_t>(length, sizeof bits));
            settings.SetInt(name, static_cast<int>(bits));
        } else {
            settings.SetString(name, value);
        }
        at += 4 + length;
    }

    // Every reader copes with whatever was stored.
    const bool music = Preference::Music(), sound = Preference::Sound();
    const std::uint8_t control = Preference::Cell::Control();
    (void)Storage::Get(IntCell::RunId);
    const std::vector<std::string> ids = CreatureHelper::LoadAllCreaturesId();
    for (const std::string& id : ids)
        if (Storage::IsValidCreatureId(id)) ReadProgress(id);
    ReadProgress(creatureId);

    // Writes read back and leave the other cells as they were.
    Preference::SetMusic(!music);
    Require(Preference::Music() == !music && Preference::Sound() == sound && Preference::Cell::Control() == control);
    Preference::Cell::SetControl(static_cast<std::uint8_t>(control + 1));
    Require(Preference::Cell::Control() == static_cast<std::uint8_t>(control + 1) && Preference::Music() == !music &&
            Preference::Sound() == sound);
    const std::vector<std::string> before = CreatureHelper::LoadAllCreaturesId();
    CreatureHelper::SaveCreatureId(otherId);
    std::vector<std::string> expected = before;
    if (std::find(before.begin(), before.end(), otherId) == before.end()) expected.emplace_back(otherId);
    Require(CreatureHelper::LoadAllCreaturesId() == expected);
    return 0;
}
