/*
 * Points the process-wide folder settings at a randomly named directory for as long as the object
 * lives, then clears them and deletes the directory. Because those settings are shared, two
 * instances must not overlap in one process.
 */
#pragma once
// A fresh persistent data folder (and optionally asset folder) for one test, removed afterwards.

#include <filesystem>
#include <random>
#include <string>

#include "engine/storage/folders.h"
#include "engine/storage/stored_settings.h"

class TempFolders {
public:
    TempFolders() {
        std::random_device device;
        root = std::filesystem::temp_directory_path() / ("plankton-test-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "assets");
        engine::Folders::SetPersistentData(root / "data");
        engine::Folders::SetAssets(root / "assets");
    }
    // A copy would delete the same root a second time and reset the folders while the other object
    // still needs them.
    TempFolders(const TempFolders&) = delete;
    ~TempFolders() {
        // The shared store is closed before its folder settings are cleared and the files removed.
        engine::StoredSettings::CloseShared();
        engine::Folders::SetPersistentData({});
        engine::Folders::SetAssets({});
        std::error_code ec;
        // The error_code overload reports failure without throwing a filesystem error out of the
        // destructor.
        std::filesystem::remove_all(root, ec);
    }

    std::filesystem::path data() const { return root / "data"; }
    std::filesystem::path assets() const { return root / "assets"; }

    std::filesystem::path root;
};
