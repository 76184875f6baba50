// Engine core: copying a live tree against building it by hand, routines per fixed step and
// behaviour updates per frame.
#include <benchmark/benchmark.h>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Components of a few typical shapes: plain numbers, references inside the tree, a list.
struct Stats : Behaviour {
    ENGINE_COMPONENT(Stats)
    float health = 100, stamina = 50, speed = 3;
    int size = 2, team = 1;
};
struct Link : Behaviour {
    ENGINE_COMPONENT(Link)
    Ref<SceneObject> target;
    Ref<Stats> stats;
};
struct Parts : Behaviour {
    ENGINE_COMPONENT(Parts)
    std::vector<Ref<Transform>> bones;
    std::vector<float> sizes;
};

constexpr int kObjects = 60;
constexpr int kComponents = 200;

// A creature-like tree: a root, a chain of bones, parts hanging off the bones; 60 objects and
// 200 components (the root carries the spare ones), with references across the tree.
SceneObject& BuildTree() {
    SceneObject& root = SceneObject::Create("creature");
    std::vector<SceneObject*> nodes{&root};
    for (int i = 1; i < kObjects; ++i) {
        Transform* parent = &nodes[static_cast<std::size_t>(i < 10 ? i - 1 : i % 9 + 1)]->transform();
        SceneObject& node = SceneObject::Create("node" + std::to_string(i), parent);
        node.transform().SetLocalPosition({0.1f * i, 0, 0.5f});
        nodes.push_back(&node);
    }
    int added = 0;
    for (int i = 0; added < kComponents; i = (i + 1) % kObjects) {
        SceneObject& node = *nodes[static_cast<std::size_t>(i)];
        switch (added % 3) {
            case 0: node.AddComponent<Stats>(); break;
            case 1: {
                auto& link = node.AddComponent<Link>();
                link.target = Ref<SceneObject>(root);
                link.stats = Ref<Stats>(root.GetComponent<Stats>());
                break;
            }
            default: {
                auto& parts = node.AddComponent<Parts>();
                for (int b = 1; b < 10; ++b) parts.bones.emplace_back(nodes[static_cast<std::size_t>(b)]->transform());
                parts.sizes.assign(9, 1.0f);
                break;
            }
        }
        ++added;
    }
    return root;
}

EngineConfig QuietConfig() {
    Log::SetQuiet(true);
    return EngineConfig{};
}

void BM_BuildTreeByHand(benchmark::State& state) {
    Engine engine(QuietConfig());
    for (auto _ : state) {
        SceneObject& tree = BuildTree();
        benchmark::DoNotOptimize(&tree);
        state.PauseTiming();
        DestroyImmediate(tree);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTreeByHand);

void BM_InstantiateTree(benchmark::State& state) {
    Engine engine(QuietConfig());
    SceneObject& original = BuildTree();
    for (auto _ : state) {
        SceneObject& copy = Instantiate(original);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTree);

struct Waiter : Behaviour {
    ENGINE_COMPONENT(Waiter)
    long steps = 0;
    Routine Loop() {
        while (true) {
            co_await NextFixedStep{};
            ++steps;
        }
    }
};

// One fixed step with 10,000 routines waiting for it; the figure per routine is the step's
// time divided by 10,000 (reported as the "per_routine" counter).
void BM_RoutinesPerFixedStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine(QuietConfig());
    Time::fixedDeltaTime = 1.0f / 30.0f;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < 100; ++i) {
        auto& w = SceneObject::Create("w").AddComponent<Waiter>();
        waiters.push_back(&w);
    }
    for (int i = 0; i < count; ++i) waiters[static_cast<std::size_t>(i % 100)]->StartRoutine(waiters[static_cast<std::size_t>(i % 100)]->Loop());
    for (auto _ : state) engine.world().routines().RunFixedStep();
    state.counters["per_routine"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutinesPerFixedStep)->Arg(10000);

struct Ticker : Behaviour {
    ENGINE_COMPONENT(Ticker)
    long ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// One pass of updates over 2,000 started behaviours; "per_update" is the cost of one call,
// the engine's dispatch (guarded against errors) included.
void BM_UpdatesPerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine(QuietConfig());
    for (int i = 0; i < count; ++i) SceneObject::Create("t").AddComponent<Ticker>();
    engine.Step();
    for (auto _ : state) engine.world().RunUpdates();
    state.counters["per_update"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdatesPerFrame)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
