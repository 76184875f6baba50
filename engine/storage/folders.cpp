#include "engine/storage/folders.h"

#include <cstdlib>

#include "engine/storage/stored_settings.h"

namespace engine::Folders {

namespace {
std::filesystem::path persistentOverride;
std::filesystem::path assetsOverride;
std::filesystem::path assetsDefault;

std::filesystem::path DefaultPersistent() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "plankton";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "plankton";
    return std::filesystem::current_path() / "plankton-data";
}
}  // namespace

std::filesystem::path PersistentData() {
    return persistentOverride.empty() ? DefaultPersistent() : persistentOverride;
}

void SetPersistentData(std::filesystem::path folder) {
    StoredSettings::CloseShared();
    persistentOverride = std::move(folder);
}

std::filesystem::path Assets() {
    if (!assetsOverride.empty()) return assetsOverride;
    if (!assetsDefault.empty()) return assetsDefault;
    return "assets";
}

void SetAssets(std::filesystem::path folder) { assetsOverride = std::move(folder); }
void SetDefaultAssets(std::filesystem::path folder) { assetsDefault = std::move(folder); }

}  // namespace engine::Folders
