// Art generation: what the first use of the game's generated content costs at start-up (every
// mask, sprite and icon on a few threads, then every template of the stock with the first
// ocean picture), against the same textures made on one thread (the baseline), and what building
// a scene's stock again costs once the textures, meshes and clips are shared. The other ocean
// pictures are made when a scene first asks for them (BM_OneBackground).
#include <benchmark/benchmark.h>

#include "content/templates/stock.h"
#include "content/textures/backgrounds.h"
#include "content/textures/body_masks.h"
#include "content/textures/texture_library.h"
#include "engine/core/engine.h"

namespace {

void BM_TexturesOneThread(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::TextureLibrary::Make(1));
}
BENCHMARK(BM_TexturesOneThread)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_Textures(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::TextureLibrary::Make(static_cast<unsigned>(state.range(0))));
}
BENCHMARK(BM_Textures)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Start-up: the first stock of the process makes every texture (on the library's threads),
// mesh and clip, and builds every template.
void BM_FirstStock(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine;
        content::Stock stock;
        benchmark::DoNotOptimize(&stock.holder());
    }
}
BENCHMARK(BM_FirstStock)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A later scene's stock: only scene objects are made.
void BM_StockAgain(benchmark::State& state) {
    engine::Engine engine;
    { content::Stock warm; }
    for (auto _ : state) {
        content::Stock stock;
        benchmark::DoNotOptimize(&stock.holder());
        state.PauseTiming();
        stock.DestroyAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StockAgain)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace


namespace {

// One picture of each kind, to see where the time goes.
void BM_OneBackground(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::Backgrounds::Episode(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OneBackground)->DenseRange(0, 15, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OnePattern(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::BodyMasks::Pattern(static_cast<int>(state.range(0)), 2));
}
BENCHMARK(BM_OnePattern)->DenseRange(0, 11, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneBase(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::BodyMasks::Base(4, 2));
}
BENCHMARK(BM_OneBase)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
