// The creature editor's edits against the builder's 2 ms budget for rebuilding a creature, in
// the editor scene with the shipped assets: a nine-bone creature with seven kinds of part and
// twelve placed copies at the editor's quality (2). Measured: taking one step of the undo
// history (the creature written as text and compared); showing the creature again after an
// undo or redo (every part, the bones' sizes and the texture); a whole undo or redo of a bone
// edit (the text read back, the body shaped again); and baking the body's surface, which the
// first placement after a bone edit's undo pays. The counter `ofBudget` is the mean time over
// 2 ms.
//
//   build/rel/bench/bench_editor
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/physics/physics.h"
#include "engine/storage/folders.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/ui_module.h"
#include "game/app/global_data.h"
#include "game/creature/cell_creature_save.h"
#include "game/editor/controller.h"
#include "game/scenes/editor_scene.h"
#include "game/ui/templates/ui_look.h"

namespace {

constexpr double budgetSeconds = 0.002;

struct EditorScene {
    EditorScene() : engine(Config()) {
        std::random_device device;
        data = std::filesystem::temp_directory_path() / ("plankton-bench-" + std::to_string(device()));
        std::filesystem::create_directories(data);
        engine::Folders::SetPersistentData(data);
        engine::Folders::SetAssets(PLANKTON_SOURCE_DIR "/assets");
        engine.AddModule(std::make_unique<engine::InputModule>());
        engine.AddModule(std::make_unique<engine::UiModule>());
        engine.AddModule(std::make_unique<engine::Physics>());
        UiTemplates::ApplyToDefaultControls();
        GlobalData::playerCreature = std::make_shared<PlayerCreatureData>("0123456789abcdef0123456789abcdef");
        SaveSlot slot;
        auto& save = dynamic_cast<Stage::Cell::CreatureSave&>(slot.Creature());
        for (int i = 0; i < 4; ++i) save.AddTailBone();
        struct Copy {
            const char* id;
            float x, z;
        };
        for (auto [id, x, z] : {Copy{"Jaw", 0, 1.7f}, Copy{"Eye", 0.4f, 1.2f}, Copy{"Fin", 0.5f, 0.4f}, Copy{"Fin", 0.5f, -0.6f},
                                Copy{"Spike", 0.5f, 0.9f}, Copy{"Spike", 0.5f, -0.1f}, Copy{"Spike", 0.45f, -1.1f},
                                Copy{"Antenna", 0.2f, 1.5f}, Copy{"Frill", 0.4f, -1.5f}, Copy{"Crest", 0, 0.2f},
                                Copy{"Crest", 0, -0.5f}, Copy{"Eye", 0.4f, 0.8f}})
            save.AddUpgradeObject(id, UpgradeObjectData({x, 0, z}, 0, 0));
        CreatureEditor::Controller::nextSlot = slot;
        Scenes::Editor::Register(engine.scenes());
        engine.scenes().Load(Scenes::Editor::sceneName);
        engine.StepFrames(3);
        controller = engine.world().FindObjectOfType<CreatureEditor::Controller>();
    }
    ~EditorScene() {
        GlobalData::playerCreature.reset();
        engine::StoredSettings::CloseShared();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    static engine::EngineConfig Config() {
        engine::Log::SetQuiet(true);
        engine::EngineConfig config;
        config.seed = 1;
        return config;
    }

    engine::Engine engine;
    std::filesystem::path data;
    CreatureEditor::Controller* controller = nullptr;
};

// The mean time of one iteration as a share of the budget.
void Budget(benchmark::State& state, std::chrono::steady_clock::duration spent) {
    const double mean = std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
    state.counters["ofBudget"] = mean / budgetSeconds;
}

void BM_RecordEdit(benchmark::State& state) {
    EditorScene scene;
    auto& save = scene.controller->CreatureSave();
    int texture = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        save.texture = texture = 1 - texture;
        scene.controller->RecordEdit();
    }
    Budget(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_RecordEdit)->Unit(benchmark::kMicrosecond);

void BM_UndoRebuild(benchmark::State& state) {
    EditorScene scene;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) scene.controller->Rebuild(state.range(0) != 0);
    Budget(state, std::chrono::steady_clock::now() - start);
}
// 0: an undo of a part, pattern or colour edit; 1: of a bone-size edit.
BENCHMARK(BM_UndoRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Ctrl+Z and Ctrl+Shift+Z in turn over one edit of the middle bone's size.
void BM_UndoRedoBoneEdit(benchmark::State& state) {
    EditorScene scene;
    auto& save = scene.controller->CreatureSave();
    save.bonesSizes[save.bonesSizes.size() / 2] += 3;
    scene.controller->Rebuild(true);
    scene.controller->RecordEdit();
    bool undo = true;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!(undo ? scene.controller->Undo() : scene.controller->Redo())) {
            state.SkipWithError("no edit to undo or redo");
            break;
        }
        undo = !undo;
    }
    Budget(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_UndoRedoBoneEdit)->Unit(benchmark::kMicrosecond);

// The bake the first placement after a bone edit's undo waits for.
void BM_BakeBodyCollider(benchmark::State& state) {
    EditorScene scene;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) scene.controller->BakeBodyCollider();
    Budget(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_BakeBodyCollider)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
