#include "game/stage/cell/autoplay/autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/engine.h"

#include "engine/core/scene_object.h"
#include "game/stage/cell/autoplay/auto_player.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/defeat_window.h"
#include "game/stage/cell/enemy.h"
#include "game/stage/cell/level.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/ui.h"
#include "game/ui/windows_controller.h"

namespace Stage::Cell {

void Autoplay::Record::CountFrame(double milliseconds) {
    const double total = meanFrameMs * frames + milliseconds;
    frames += 1;
    meanFrameMs = total / frames;
    worstFrameMs = std::max(worstFrameMs, milliseconds);
}

std::string Autoplay::Record::Json() const {
    char line[320];
    std::snprintf(line, sizeof line,
                  "{\"levelsWon\":%d,\"deaths\":%d,\"frames\":%d,\"enemiesSpawned\":%d,\"enemiesEaten\":%d,"
                  "\"meanFrameMs\":%.4f,\"worstFrameMs\":%.4f}",
                  levelsWon, deaths, frames, enemiesSpawned, enemiesEaten, meanFrameMs, worstFrameMs);
    return line;
}

Autoplay::Record Autoplay::Run(engine::Engine& engine, int frames, int levels) {
    using Clock = std::chrono::steady_clock;
    engine::Ref<Autoplay> autoplay;
    // Every frame stepped here counts, those that load the stage before the player joins too;
    // the simulation time is that of the frames the stage plays (loading is no simulation).
    Record timing;
    Record record;
    int frame = 0;
    while (frame < frames) {
        if (!autoplay) autoplay = Attach(engine);
        const Clock::time_point begin = Clock::now();
        engine.StepFrames(1);
        ++frame;
        if (!autoplay) continue;
        timing.CountFrame(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        record = autoplay->record;
        if (levels > 0 && record.levelsWon >= levels) break;
    }
    record.frames = frame;
    record.meanFrameMs = timing.meanFrameMs;
    record.worstFrameMs = timing.worstFrameMs;
    return record;
}

Autoplay* Autoplay::Attach(engine::Engine& engine) {
    if (auto* running = engine.world().FindObjectOfType<Autoplay>()) return running;
    auto* stage = engine.world().FindObjectOfType<Controller>();
    if (!stage || !stage->player) return nullptr;
    return &engine::SceneObject::Create("Autoplay").AddComponent<Autoplay>();
}

Autoplay::Autoplay() = default;
// A copy plays on its own: it finds the stage again and starts a record of its own.
Autoplay::Autoplay(const Autoplay& other) : engine::Behaviour(other) {}
Autoplay::~Autoplay() = default;

Controller* Autoplay::Stage() {
    if (!controller) controller = sceneObject().world().FindObjectOfType<Controller>();
    return controller && controller->player ? controller.get() : nullptr;
}

void Autoplay::Update() {
    Controller* stage = Stage();
    if (!stage) return;
    if (!policy) policy = std::make_unique<AutoPlayer>(*stage->player);
    if (startLevel < 0) startLevel = stage->level->Id();
    if (stage->gameState == Controller::GameState::GameOver) {
        record.deaths += 1;
        // The defeat window is the open one; its restart of the level is what a player chooses.
        ::Window* open = stage->ui->windowsController->LastWindow();
        if (auto* window = dynamic_cast<DefeatWindow*>(open)) {
            window->LoadCheckpoint();
        } else {
            stage->RestartProgress();
            stage->Restart();
        }
        return;
    }
    policy->Step(*stage);
}

void Autoplay::LateUpdate() {
    Controller* stage = Stage();
    if (!stage) return;
    record.levelsWon = stage->level->Id() - startLevel;
    // Enemies that came since the last frame, and those the player ate in this one (a dead
    // enemy's object lasts until the end of its frame).
    for (auto& enemy : stage->creaturesController->enemies) {
        if (!enemy) continue;
        if (std::none_of(known.begin(), known.end(), [&](const auto& k) { return k.get() == enemy.get(); })) {
            known.push_back(enemy);
            record.enemiesSpawned += 1;
        }
    }
    const IPredator* player = stage->player.get();
    std::erase_if(known, [&](const engine::Ref<Enemy>& enemy) {
        if (!enemy) return true;
        if (!enemy->death) return false;
        if (enemy->eater == player) record.enemiesEaten += 1;
        return true;
    });
}

}  // namespace Stage::Cell
