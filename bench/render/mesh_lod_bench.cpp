// Building the coarser levels of a creature's body mesh: a capsule of about 2,700 triangles
// bound to nine bones along its length, with texture coordinates and a seam, as the stock's
// body models are. Runs without a display.
//
//   build/bench/bench_render --benchmark_filter=MeshLod
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_lod.h"
#include "engine/render/primitives.h"

using namespace engine;

namespace {
constexpr int kBones = 9;
constexpr float kBodyLength = 3.0f;

std::shared_ptr<Mesh> Body(int rings, int segments) {
    auto body = Primitives::Capsule(kBodyLength, 0.55f, rings, segments);
    std::vector<float> boneZ;
    for (int i = 0; i < kBones; ++i) boneZ.push_back(-kBodyLength / 2 + kBodyLength * static_cast<float>(i) / (kBones - 1));
    Primitives::BindAlongZ(*body, boneZ);
    return body;
}

void BM_MeshLodBuild(benchmark::State& state) {
    const auto body = Body(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t levels = 0;
    for (auto _ : state) {
        const MeshLod lod = MeshLod::Build(*body);
        levels = lod.levels().size();
        benchmark::DoNotOptimize(lod.levels().data());
    }
    state.counters["triangles"] = static_cast<double>(body->triangles().size() / 3);
    state.counters["levels"] = static_cast<double>(levels);
}
}  // namespace

// The benchmark stage's body, and one about four times as fine.
BENCHMARK(BM_MeshLodBuild)->ArgNames({"rings", "segments"})->Args({43, 32})->Args({87, 64})->Unit(benchmark::kMillisecond);
