#pragma once
// The process-wide state a headless test run starts from and leaves behind, shared by the
// fixtures that run the game's scenes: the engine's settings, the run's memory of the chosen
// creature and of the scenes, and the screen and time scale a test may change.

#include <cstdint>

namespace engine {
struct EngineConfig;
}

namespace gametest {

// A headless engine's settings: the headless screen, a quiet log, frames of 1/60 s and `seed`.
engine::EngineConfig HeadlessConfig(std::uint32_t seed);

// What a new process starts with: no creature chosen, opened or to be edited, and the menu as
// the first scene.
void FreshRun();

// Puts back the time scale and the headless screen, which a test may change for the process.
void RestoreScreenAndTime();

}  // namespace gametest
