#pragma once
// The game's scenes. 0, 1 and 2 are also their indexes in the engine's scene list.

#include <cstdint>

enum class SceneName : std::int32_t {
    Editor = -1,  // no scene has been loaded by the game yet (the app has just started)
    Menu = 0,
    CreatureEditor = 1,
    CellStage = 2,
};
