#pragma once
// Where an installed game keeps its files: the program in the prefix's bin folder and the
// assets in its share folder, at the same place relative to each other under any prefix, so
// the program finds its assets from its own location wherever the tree was installed.

#include <filesystem>
#include <optional>

namespace engine::InstallLayout {

// The folder of the running program (from /proc/self/exe); none when it cannot be told.
std::optional<std::filesystem::path> ProgramFolder();
// The installed assets beside the program, when that folder exists.
std::optional<std::filesystem::path> InstalledAssets();

}  // namespace engine::InstallLayout
