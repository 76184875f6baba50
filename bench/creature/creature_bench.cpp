// Building a creature as the cell stage does: a 9-bone body of about 2,000 vertices with 8
// upgrades and 24 placed copies (16 of them off the midline, so 40 instances) at quality 1 with
// 256 × 256 masks; painting its texture again (a colour change in the editor); baking its
// collision surface again (the editor's upgrade view) and from scratch; refusing a hostile
// creature of 100,000 placed copies.
//
//   build-release/bench/bench_creature
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/mesh_collider.h"
#include "game/app/graphic_quality_level.h"
#include "game/app/scene.h"
#include "game/creature/cell_creature_save.h"
#include "game/creature/creature_build_error.h"
#include "game/creature/creature_builder.h"
#include "game/creature/skinned_collider_builder.h"
#include "game/creature/texture_builder.h"
#include "tests/game/builder_stock.h"

namespace {
// These constants set the size of the measured creature: 8 upgrades of 3 copies give 24 placed
// copies. kBones must equal the number of entries in the save's bonesSizes list in Stage9, which
// is written out by hand.
constexpr int kBones = 9;
constexpr int kMaskSize = 256;
constexpr int kUpgrades = 8;
constexpr int kCopiesPerUpgrade = 3;

// The names Part0 to Part7 are the link to the saves: Stage9 and the hostile creature place copies
// by the same strings, so a change here has to be made there too. Only Part0 is placed over the
// body.
std::vector<buildertest::UpgradeKind> Kinds() {
    std::vector<buildertest::UpgradeKind> kinds;
    for (int i = 0; i < kUpgrades; ++i)
        kinds.push_back({"Part" + std::to_string(i), i == 0 ? Placement::OverBody : Placement::Body, BodyPart::Default, i % 2 == 0,
                         i % 3 == 0});
    return kinds;
}

// Fills a mask from a smooth sine pattern plus xorshift noise. Everything derives from the seed,
// so each run paints the same pixels and timings stay comparable. The generator needs a nonzero
// start, since zero would stay zero under the shifts and xors.
void Paint(engine::Texture& mask, int seed) {
    std::uint32_t state = 2463534242u + static_cast<std::uint32_t>(seed);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const float u = static_cast<float>(x) / static_cast<float>(mask.width()), v = static_cast<float>(y) / static_cast<float>(mask.height());
            const float spot = 0.5f + 0.5f * std::sin(12.0f * u + static_cast<float>(seed)) * std::cos(9.0f * v);
            const auto grain = static_cast<int>(state & 15u);
            // The factor 239 leaves room for the grain of 0 to 15, so a full value reaches at most
            // 254 and is not flattened by the clamp. For f = 0.5 the result is 119 plus the grain,
            // so 119 to 134.
            const auto level = [&](float f) { return static_cast<unsigned char>(std::clamp(static_cast<int>(f * 239.0f) + grain, 0, 255)); };
            mask.SetPixel32(x, y, engine::Color32(level(spot), level(seed == 1 ? 1 - spot : 0.1f * spot), level(1 - spot), 255));
        }
}

// The shared setup of these benchmarks. The engine is declared first so that it exists before the
// fixture is built and is destroyed after it. Each benchmark declares its builder after the stage,
// so the builder goes before everything here.
struct Stage9 {
    Stage9() : engine(buildertest::QuietEngine(1)) {
        // Quality level and scene are static state, not members, so they are set here before the
        // fixture and any builder is made.
        GraphicQualityLevel::current = 1;
        Scene::current = SceneName::CellStage;
        buildertest::FixtureStock::Options options;
        options.maskSize = kMaskSize;
        options.rings = 40;
        options.segments = 40;
        options.upgrades = Kinds();
        fixture = std::make_unique<buildertest::FixtureStock>(options);
        // Masks with soft shapes and grain, as drawn masks have: no two neighbours alike.
        for (auto& level : fixture->stock->qualityLevels) {
            for (auto& body : level.bodies) Paint(*body.texture, 0);
            // Seeds start at 1 here because 0 is used for the bodies. The first texture of each
            // level therefore gets seed 1, the one case where Paint makes the green channel strong
            // instead of faint.
            for (std::size_t i = 0; i < level.textures.size(); ++i) Paint(*level.textures[i], static_cast<int>(i) + 1);
        }
        save.bonesAmount = kBones;
        save.bonesSizes = {1, 2, 3, 2, 1, 0, -1, -2, -3};
        save.texture = 1;
        for (int u = 0; u < kUpgrades; ++u)
            for (int c = 0; c < kCopiesPerUpgrade; ++c) {
                // Two of every three copies sit off the midline and get a twin.
                const float x = c == 0 ? 0.0f : 0.2f * static_cast<float>(c);
                // Every copy gets its own slot along z, 0.12 apart. Upgrade 2, copy 1 is slot 7
                // and lands at -0.66; the slots run from 0 at -1.5 to 23 at 1.26.
                const float z = -1.5f + 0.12f * static_cast<float>(u * kCopiesPerUpgrade + c);
                save.AddUpgradeObject("Part" + std::to_string(u), UpgradeObjectData({x, 0, z}, 15.0f * static_cast<float>(c), c - 1));
            }
    }
    engine::Engine engine;
    std::unique_ptr<buildertest::FixtureStock> fixture;
    Stage::Cell::CreatureSave save;
    buildertest::NoHooks hooks;
};

void BM_BuildCreature(benchmark::State& state) {
    Stage9 stage;
    int vertices = 0;
    for (auto _ : state) {
        CreatureBuilder builder(stage.save, *stage.fixture->stock, stage.hooks);
        benchmark::DoNotOptimize(builder.textureBuilder->texture.get());
        // Reading the vertex count and destroying the model are left out of the time. The count
        // has to be read before the model is destroyed. The builder's own destructor runs at the
        // end of the loop body, after the timer has resumed, so it is included.
        state.PauseTiming();
        vertices = builder.Renderer()->mesh->vertexCount();
        engine::DestroyImmediate(builder.Model().sceneObject());
        state.ResumeTiming();
    }
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_BuildCreature)->Unit(benchmark::kMillisecond);

// A hostile shared creature: 100,000 placed copies. It is refused before anything is made; the
// ratio to BM_BuildCreature is what browsing such a creature costs next to showing a real one.
void BM_RefuseHostileCreature(benchmark::State& state) {
    Stage9 stage;
    // Starts from a copy of the ordinary save, so its 24 copies are still there beneath the
    // 100,000 added. The added ones share 1,000 positions, 100 copies on each: copy 12345 gets x =
    // 0.45 and z = 0.02.
    Stage::Cell::CreatureSave hostile = stage.save;
    for (int i = 0; i < 100000; ++i)
        hostile.AddUpgradeObject("Part1", UpgradeObjectData({0.01f * static_cast<float>(i % 50), 0, 0.01f * static_cast<float>(i / 5000)}, 0, 0));
    for (auto _ : state) {
        try {
            CreatureBuilder builder(hostile, *stage.fixture->stock, stage.hooks);
            // Reached only if the constructor did not throw. The run then reports an error, so the
            // time of a full build cannot pass for the time of a refusal.
            state.SkipWithError("the hostile creature was built");
        } catch (const CreatureBuildError& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}
BENCHMARK(BM_RefuseHostileCreature)->Unit(benchmark::kMillisecond);

void BM_PaintTexture(benchmark::State& state) {
    Stage9 stage;
    CreatureBuilder builder(stage.save, *stage.fixture->stock, stage.hooks);
    int i = 0;
    for (auto _ : state) {
        // The red value changes on each pass and wraps from 255 to 0 in the cast, so two passes in
        // a row never ask for the same colour. The builder is made once, outside the loop, which
        // leaves only the repaint in the time.
        builder.textureBuilder->SetColor(0, engine::Color32(static_cast<unsigned char>(i++), 40, 200, 255));
        benchmark::DoNotOptimize(builder.textureBuilder->texture->GetPixels32().data());
    }
    state.counters["pixels"] = builder.textureBuilder->pixelsLength;
}
BENCHMARK(BM_PaintTexture)->Unit(benchmark::kMillisecond);

void BM_BakeCollider(benchmark::State& state) {
    Stage9 stage;
    CreatureBuilder builder(stage.save, *stage.fixture->stock, stage.hooks);
    // The first bake happens before timing starts, so the loop measures only repeated bakes on a
    // builder that already has its collider.
    builder.CreateCollider();
    for (auto _ : state) {
        builder.CreateCollider();
        benchmark::DoNotOptimize(builder.skinnedColliderBuilder->newVert.data());
    }
}
BENCHMARK(BM_BakeCollider)->Unit(benchmark::kMillisecond);

void BM_CreateCollider(benchmark::State& state) {
    Stage9 stage;
    CreatureBuilder builder(stage.save, *stage.fixture->stock, stage.hooks);
    for (auto _ : state) {
        state.PauseTiming();
        // Drops the collider builder and the mesh colliders on the model, untimed, so that each
        // pass starts from nothing. Without this, later passes would measure the same as
        // BM_BakeCollider.
        builder.skinnedColliderBuilder.reset();
        for (auto* collider : builder.Model().sceneObject().GetComponents<engine::MeshCollider>()) engine::DestroyImmediate(*collider);
        state.ResumeTiming();
        builder.CreateCollider();
    }
}
BENCHMARK(BM_CreateCollider)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
