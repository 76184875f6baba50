#pragma once
// The game's folders: the persistent data folder, where settings and saves live, and the
// read-only asset folder that ships with the game.

#include <filesystem>

namespace engine::Folders {

// $XDG_DATA_HOME/plankton, or ~/.local/share/plankton, unless another is set.
std::filesystem::path PersistentData();
// Sets the persistent data folder (the game's --data-dir). Settings reopen in the new folder.
void SetPersistentData(std::filesystem::path folder);

// The asset folder: the one set, else the program's default, else "assets".
std::filesystem::path Assets();
void SetAssets(std::filesystem::path folder);
// The folder a program ships its assets in, used while none is set.
void SetDefaultAssets(std::filesystem::path folder);

}  // namespace engine::Folders
