#pragma once
// The fixture folder of the game tests: a small catalogue and a few built-in creature texts.

#include <filesystem>

inline std::filesystem::path FixtureAssets() { return std::filesystem::path(PLANKTON_SOURCE_DIR) / "tests/game/fixtures/assets"; }
