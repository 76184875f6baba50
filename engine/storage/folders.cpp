/*
 * Works out the data and asset folders anew at each call from state shared by the whole process,
 * so a changed setting shows in the next call. An empty path means "not set", and setting one
 * brings the fallback back. Nothing here creates a folder.
 */
#include "engine/storage/folders.h"

#include <cstdlib>

#include "engine/storage/stored_settings.h"

namespace engine::Folders {

namespace {
// Function-local, so that other files may set the folders while the program starts.
struct Settings {
    std::filesystem::path persistentOverride;
    std::filesystem::path assetsOverride;
    std::filesystem::path assetsDefault;
};
Settings& State() {
    static Settings settings;
    return settings;
}

std::filesystem::path DefaultPersistent() {
    // A variable that is set but empty counts as missing.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "plankton";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "plankton";
    return std::filesystem::current_path() / "plankton-data";
}
}  // namespace

std::filesystem::path PersistentData() {
    const Settings& s = State();
    return s.persistentOverride.empty() ? DefaultPersistent() : s.persistentOverride;
}

void SetPersistentData(std::filesystem::path folder) {
    // The shared store is closed first, so its next use opens in the new folder. References from
    // an earlier StoredSettings::Shared() end here.
    StoredSettings::CloseShared();
    State().persistentOverride = std::move(folder);
}

std::filesystem::path Assets() {
    const Settings& s = State();
    if (!s.assetsOverride.empty()) return s.assetsOverride;
    if (!s.assetsDefault.empty()) return s.assetsDefault;
    return "assets";
}

void SetAssets(std::filesystem::path folder) { State().assetsOverride = std::move(folder); }
void SetDefaultAssets(std::filesystem::path folder) { State().assetsDefault = std::move(folder); }

}  // namespace engine::Folders
