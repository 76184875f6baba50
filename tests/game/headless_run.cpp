/*
 * Sets the process-wide state of a headless run to fixed values: the engine's screen, log and time
 * scale, and the game's remembered creature and scenes.
 */
#include "tests/game/headless_run.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "game/app/global_data.h"
#include "game/app/scene.h"
#include "game/editor/controller.h"
#include "game/stage/cell/initializer.h"

namespace gametest {

// Screen and log change as a side effect, so calling this in an engine's initializer sets them
// before that engine is built.
engine::EngineConfig HeadlessConfig(std::uint32_t seed) {
    engine::Screen::ResetToHeadless();
    engine::Log::SetQuiet(true);
    engine::EngineConfig config;
    config.seed = seed;
    config.frameTime = 1.0f / 60.0f;
    return config;
}

void FreshRun() {
    GlobalData::playerCreature.reset();
    Stage::Cell::Initializer::startCreature.reset();
    CreatureEditor::Controller::nextSlot.reset();
    Scene::current = SceneName::Menu;
    Scene::previous = SceneName::Editor;
}

void RestoreScreenAndTime() {
    engine::Time::timeScale = 1;
    engine::Screen::ResetToHeadless();
}

}  // namespace gametest
