/*
 * Finds the asset folder relative to the running executable, as Linux reports it, and answers with
 * nothing when a step fails.
 */
#include "engine/platform/install_layout.h"

#include <system_error>

#ifndef PLANKTON_ASSETS_FROM_PROGRAM
#define PLANKTON_ASSETS_FROM_PROGRAM "../share/plankton/assets"
#endif

namespace engine::InstallLayout {

std::optional<std::filesystem::path> ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) return std::nullopt;
    return program.parent_path();
}

std::optional<std::filesystem::path> InstalledAssets() {
    const auto folder = ProgramFolder();
    if (!folder) return std::nullopt;
    std::error_code ec;
    // From "/usr/bin" the default gives "/usr/bin/../share/plankton/assets", which is reduced to
    // "/usr/share/plankton/assets" by text alone, without following links.
    const std::filesystem::path assets = (*folder / PLANKTON_ASSETS_FROM_PROGRAM).lexically_normal();
    if (!std::filesystem::is_directory(assets, ec)) return std::nullopt;
    return assets;
}

}  // namespace engine::InstallLayout
