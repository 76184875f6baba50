// One frame of the cell stage as the game runs it headless: the real scene with the player's
// creature (the built-in default) and its food; the player swims in a circle under a held
// finger, so steering, physics and the background all work every frame. Frames last 1/60 s,
// so every other frame runs a physics step: the figure is the mean of both kinds.
// BM_StageFrame runs the stage as it plays (enemies come at the population's own pace, up to
// eleven); BM_StageWithEnemies keeps the
// player among N enemies of mixed kinds (the game's own cap is 11; 22 and 44 show how the
// cost grows), topping the crowd up outside the timing when one dies or swims off.
// BM_AutoPlayerStep times one decision of the automatic player in a filled ocean.
//
//   taskset -c 2 build/rel/bench/bench_stage
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_module.h"
#include "engine/input/input_script.h"
#include "engine/platform/platform_modules.h"
#include "engine/platform/screen.h"
#include "engine/storage/folders.h"
#include "engine/storage/stored_settings.h"
#include "game/app/global_data.h"
#include "game/app/global_info.h"
#include "game/app/scene.h"
#include "game/scenes/cell_stage_scene.h"
#include "game/scenes/direct_start.h"
#include "game/stage/cell/autoplay/auto_player.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/initializer.h"
#include "game/ui/templates/ui_look.h"

namespace {

constexpr int circleFrames = 240;
constexpr float circleRadius = 400;

struct StageRun {
    // `level`: the stage level the creature starts at, and with it the episode's environment.
    explicit StageRun(int level = 0) : data(std::filesystem::temp_directory_path() / ("plankton-bench-" + std::to_string(std::random_device()()))) {
        engine::Log::SetQuiet(true);
        engine::Screen::ResetToHeadless();
        std::filesystem::create_directories(data);
        engine::Folders::SetPersistentData(data);
        engine::Folders::SetAssets(PLANKTON_DEFAULT_ASSET_DIR);
        engine::EngineConfig config;
        config.seed = 1;
        config.frameTime = 1.0f / 60.0f;
        engine = std::make_unique<engine::Engine>(config);
        engine::Time::fixedDeltaTime = 1.0f / static_cast<float>(GlobalInfo::fps);
        engine::PlatformOptions options;
        options.display = engine::PlatformOptions::Display::Headless;
        modules = engine::AddPlatformModules(*engine, options);
        UiTemplates::ApplyToDefaultControls();
        Scenes::CellStage::Register(engine->scenes());
        DirectStart::Open(std::nullopt);
        Stage::Cell::Initializer::startLevel = level;
        Scene::Load(SceneName::CellStage);
        engine->StepFrames(3);
        Stage::Cell::Initializer::startLevel = 0;
    }
    ~StageRun() {
        engine.reset();
        GlobalData::playerCreature.reset();
        Stage::Cell::Initializer::startCreature.reset();
        engine::StoredSettings::CloseShared();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    // A finger held down, going round the screen's centre.
    engine::InputScript Circle() const {
        engine::InputScript s;
        const engine::Vector2 centre{960, 540};
        for (int i = 0; i < circleFrames; ++i) {
            const float a = 2 * 3.14159265f * static_cast<float>(i) / circleFrames;
            const engine::Vector2 at = centre + engine::Vector2(std::cos(a), std::sin(a)) * circleRadius;
            if (i == 0) s.Frame().TouchDown(0, at);
            else s.Frame().TouchMove(0, at);
        }
        return s;
    }

    std::filesystem::path data;
    std::unique_ptr<engine::Engine> engine;
    engine::PlatformModules modules;
};

// Frames of the stage with the player swimming in circles, the circle restarted untimed.
void SwimFrames(benchmark::State& state, StageRun& stage) {
    // A bite that ended the run would leave a stage that no longer plays.
    stage.engine->world().FindObjectOfType<Stage::Cell::Controller>()->player->immortal = true;
    int frame = circleFrames;
    for (auto _ : state) {
        if (frame == circleFrames) {
            state.PauseTiming();
            stage.modules.input->Play(stage.Circle());
            frame = 0;
            state.ResumeTiming();
        }
        stage.engine->Step();
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StageFrame(benchmark::State& state) {
    StageRun stage;
    SwimFrames(state, stage);
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);

// Puts enemies of every kind in turn around the player until there are `count`.
void FillCrowd(StageRun& stage, int count, int& nextKind) {
    auto* controller = stage.engine->world().FindObjectOfType<Stage::Cell::Controller>();
    Stage::Cell::CreaturesController& population = *controller->creaturesController;
    const engine::Vector3 at = controller->player->Position();
    while (population.amountOfEnemies < count) {
        const int kind = nextKind++ % static_cast<int>(population.creatures.size());
        const float angle = 2.399963f * static_cast<float>(nextKind);  // the golden angle
        const float radius = 8.0f + static_cast<float>(nextKind % 10);
        population.AddCreature(*population.creatures[static_cast<std::size_t>(kind)],
                               at + engine::Vector3(std::cos(angle), 0, std::sin(angle)) * radius);
    }
}

// range(0) enemies; range(1) the stage level (10: episode 5's bubbles and seaweed).
void BM_StageWithEnemies(benchmark::State& state) {
    StageRun stage(static_cast<int>(state.range(1)));
    const int count = static_cast<int>(state.range(0));
    auto* controller = stage.engine->world().FindObjectOfType<Stage::Cell::Controller>();
    controller->player->immortal = true;
    Stage::Cell::CreaturesController& population = *controller->creaturesController;
    int nextKind = 0, frame = circleFrames;
    FillCrowd(stage, count, nextKind);
    for (auto _ : state) {
        if (frame == circleFrames || population.amountOfEnemies < count) {
            state.PauseTiming();
            if (frame == circleFrames) {
                stage.modules.input->Play(stage.Circle());
                frame = 0;
            }
            FillCrowd(stage, count, nextKind);
            state.ResumeTiming();
        }
        stage.engine->Step();
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StageWithEnemies)->ArgNames({"enemies", "level"})
    ->Args({11, 0})->Args({22, 0})->Args({44, 0})->Args({11, 10})->Unit(benchmark::kMicrosecond);

// The same at a stage level, with its episode's environment, given ten seconds to fill the
// ocean first: level 10 is episode 5 (bubbles and up to six patches of seaweed), level 18
// episode 9 (bubbles and two krakens with their skinned arms).
void BM_StageFrameEpisode(benchmark::State& state) {
    constexpr int settlingFrames = 600;
    StageRun stage(static_cast<int>(state.range(0)));
    stage.modules.input->Play(stage.Circle());
    stage.engine->StepFrames(settlingFrames);
    SwimFrames(state, stage);
}
BENCHMARK(BM_StageFrameEpisode)->ArgName("level")->Arg(10)->Arg(18)->Unit(benchmark::kMicrosecond);

// One decision of the automatic player among 11 enemies of mixed kinds, in an ocean given ten
// seconds to fill at a stage level (0: bubbles; 10: seaweed; 18: krakens): what the policy
// adds to a frame, on top of the stage's own cost.
void BM_AutoPlayerStep(benchmark::State& state) {
    constexpr int settlingFrames = 600;
    StageRun stage(static_cast<int>(state.range(0)));
    auto* controller = stage.engine->world().FindObjectOfType<Stage::Cell::Controller>();
    controller->player->immortal = true;
    stage.modules.input->Play(stage.Circle());
    stage.engine->StepFrames(settlingFrames);
    int nextKind = 0;
    FillCrowd(stage, Stage::Cell::CreaturesController::maxAmountOfEnemies, nextKind);
    stage.engine->StepFrames(1);
    Stage::Cell::AutoPlayer policy(*controller->player);
    for (auto _ : state) {
        policy.Step(*controller);
        benchmark::DoNotOptimize(policy.heading);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AutoPlayerStep)->ArgName("level")->Arg(0)->Arg(10)->Arg(18)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
