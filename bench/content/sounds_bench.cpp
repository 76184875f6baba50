// Sound synthesis: how fast each sound is made (as a multiple of real time, the baseline being
// playback itself), and what a start-up with a warm cache costs against synthesising everything.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "content/audio/sound_cache.h"
#include "content/audio/sounds.h"

using namespace content;

namespace {

void GenerateOne(benchmark::State& state, std::string_view name) {
    double seconds = 0;
    for (auto _ : state) {
        Pcm pcm = Sounds::Generate(name);
        seconds = pcm.Seconds();
        benchmark::DoNotOptimize(pcm.samples.data());
    }
    // Seconds of sound made per second of work: the margin over real time.
    state.counters["x_realtime"] = benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["audio_s"] = seconds;
}

std::filesystem::path BenchCacheRoot() {
    return std::filesystem::temp_directory_path() / ("plankton-bench-sounds-" + std::to_string(::getpid()));
}

// Every sound synthesised on the cache's threads, from an empty cache: the first start.
void BM_PrepareColdCache(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(BenchCacheRoot());
        state.ResumeTiming();
        benchmark::DoNotOptimize(SoundCache(BenchCacheRoot()).Prepare(static_cast<unsigned>(state.range(0))));
    }
    std::filesystem::remove_all(BenchCacheRoot());
}
BENCHMARK(BM_PrepareColdCache)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Every later start: check the cache and load every sound from it.
void BM_LoadWarmCache(benchmark::State& state) {
    SoundCache cache(BenchCacheRoot());
    cache.Prepare();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.Prepare());
        for (const SoundInfo& s : Sounds::All()) benchmark::DoNotOptimize(cache.Load(s.name).samples.data());
    }
    std::filesystem::remove_all(BenchCacheRoot());
}
BENCHMARK(BM_LoadWarmCache)->Unit(benchmark::kMillisecond)->UseRealTime();

const bool registered = [] {
    for (const SoundInfo& s : Sounds::All()) {
        std::string name = "BM_Generate/" + std::string(s.name);
        auto* b = benchmark::RegisterBenchmark(name.c_str(), GenerateOne, s.name)->Unit(benchmark::kMillisecond);
        if (s.kind == SoundKind::Song) b->Iterations(2);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
