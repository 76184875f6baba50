// A world shaped like the cell stage: 12 capsule creatures that move by writing their placement
// each step, each with a trigger sensor of radius 8; the population's trigger sphere of radius
// 30 following the player; 20 small drifting bodies; 8 obstacles.
// BM_StageStep: one physics step. The figure that matters is `budget_percent`: how much of the
// 1/30 s step one physics step costs, in percent (the target is at most 1).
// BM_ProbeCast: the enemies' obstacle probe, a sphere cast from a creature's centre (inside its
// own capsule) along its heading or one of five detours, against default and body layers, with
// the creature's own body ignored (`own_body:1`, as the game casts) or left to the rule that
// skips what holds the start (`own_body:0`). The figure is the time per cast (the target is at
// most 5 us); `allocations_per_cast` counts the heap allocations the casts make.
// BM_NearbyBodies: what an enemy that lost its target looks through, every body-layer collider
// within 8 units of it, into a list kept from query to query; `allocations_per_query` counts the
// heap allocations the queries make.
// BM_LoneCast: one sphere cast in an otherwise empty world, from inside a capsule and from
// outside it, to tell the cost of the start inside a volume from the cost of a crowded world.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

// Every heap allocation of the program is counted, so that a benchmark can report its own.
namespace {
long allocations = 0;
}  // namespace

// GCC takes the replacement's own free for a mismatch with the operator new it replaces.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace engine;

constexpr float step = 1.0f / 30.0f;
constexpr int bodyLayer = 10;

// Counts what a sensor hears, as the game's sensors and population would react to it.
class Listener final : public Behaviour {
    ENGINE_COMPONENT(Listener)
public:
    long heard = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++heard; }
    void OnTriggerStay(Collider&) override { ++heard; }
    void OnTriggerExit(Collider&) override { ++heard; }
};

struct Creature {
    SceneObject* object;
    Rigidbody* body;
    float heading;
};

// The obstacle probe of a creature with the capsule below at body scale 1.
constexpr float capsuleRadius = 0.6f, capsuleHeight = 2.4f;
constexpr float probeRadius = capsuleRadius * 0.8f;
constexpr float probeDistance = 2 + capsuleHeight / 2 - probeRadius;
constexpr int obstacleMask = 1 | (1 << bodyLayer);
// The heading and the detours an enemy tries when it is blocked.
constexpr float probeTurns[] = {0, -64, -32, 32, 64, -180};

struct Stage {
    std::vector<Creature> creatures;
    SceneObject* population = nullptr;

    Stage() {
        Random::InitState(7);
        auto at = [](float radius) {
            float a = Random::value() * 2 * Pi, r = radius * std::sqrt(Random::value());
            return Vector3(r * std::cos(a), 0, r * std::sin(a));
        };
        for (int i = 0; i < 12; ++i) {
            SceneObject& o = SceneObject::Create("Creature");
            o.SetLayer(bodyLayer);
            o.transform().SetPosition(i == 0 ? Vector3() : at(22));
            auto& body = o.AddComponent<Rigidbody>();
            body.SetDrag(Infinity);
            body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
            auto& capsule = o.AddComponent<CapsuleCollider>();
            capsule.SetDirection(CapsuleCollider::ZAxis);
            capsule.SetRadius(capsuleRadius);
            capsule.SetHeight(capsuleHeight);
            SceneObject& sensor = SceneObject::Create("Sensor", &o.transform());
            auto& sphere = sensor.AddComponent<SphereCollider>();
            sphere.SetRadius(8);
            sphere.SetIsTrigger(true);
            sensor.AddComponent<Listener>();
            creatures.push_back({&o, &body, Random::value() * 360});
        }
        population = &SceneObject::Create("Population");
        auto& area = population->AddComponent<SphereCollider>();
        area.SetRadius(30);
        area.SetIsTrigger(true);
        population->AddComponent<Listener>();
        for (int i = 0; i < 20; ++i) {
            SceneObject& o = SceneObject::Create("Meat");
            o.SetLayer(bodyLayer);
            o.transform().SetPosition(at(25));
            auto& body = o.AddComponent<Rigidbody>();
            body.SetDrag(0.5f);
            body.SetConstraints(RigidbodyConstraints::FreezePositionY);
            float a = Random::value() * 2 * Pi;
            body.SetVelocity(Vector3(std::cos(a), 0, std::sin(a)) * 2.0f);
            o.AddComponent<SphereCollider>().SetRadius(0.3f);
        }
        for (int i = 0; i < 8; ++i) {
            SceneObject& o = SceneObject::Create("Obstacle");
            o.transform().SetPosition(at(25));
            if (i % 2) o.AddComponent<SphereCollider>().SetRadius(1.5f);
            else o.AddComponent<BoxCollider>().SetSize({2, 2, 3});
        }
    }

    // What the creatures' own physics step does: turn a little, move along the heading.
    void MoveCreatures() {
        for (Creature& c : creatures) {
            Transform& t = c.object->transform();
            Vector3 p = t.position();
            float toCentre = std::atan2(-p.x, -p.z) * Rad2Deg;
            c.heading += p.magnitude() > 20 ? Mathf::DeltaAngle(c.heading, toCentre) * 0.05f : 1.8f;
            t.SetPositionAndRotation(p + Quaternion::Euler(0, c.heading, 0) * Vector3::forward * (1.0f / 6.0f),
                                     Quaternion::Euler(0, c.heading, 0));
        }
        population->transform().SetPosition(creatures[0].object->transform().position());
    }
};

EngineConfig QuietConfig() {
    Log::SetQuiet(true);
    EngineConfig config;
    config.frameTime = step;
    return config;
}

// The stage on an engine of its own, run for a second so that its contacts have settled.
struct SettledStage {
    Engine engine{QuietConfig()};
    Physics& physics = engine.AddModule(std::make_unique<Physics>());
    Stage stage;

    static constexpr int settlingSteps = 30;

    SettledStage() {
        Time::fixedDeltaTime = step;
        for (int i = 0; i < settlingSteps; ++i) Step();
    }
    void Step() {
        stage.MoveCreatures();
        physics.PhysicsStep(step);
    }
};

void BM_StageStep(benchmark::State& state) {
    SettledStage world;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) world.Step();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // Time per step over the step's own length, in percent.
    state.counters["budget_percent"] = 100.0 * spent.count() / (static_cast<double>(state.iterations()) * step);
    long heard = 0;
    for (Listener* l : World::current().FindObjectsOfType<Listener>()) heard += l->heard;
    state.counters["reports_per_step"] =
        static_cast<double>(heard) / static_cast<double>(state.iterations() + SettledStage::settlingSteps);
}
BENCHMARK(BM_StageStep)->Unit(benchmark::kMicrosecond);

void BM_ProbeCast(benchmark::State& state) {
    const bool ignoreOwnBody = state.range(0) != 0;
    SettledStage world;
    const Stage& stage = world.stage;
    const std::size_t enemies = stage.creatures.size() - 1;  // the first one is the player
    const std::size_t turns = std::size(probeTurns);
    std::size_t cast = 0;
    long blocked = 0, allocated = 0;
    for (auto _ : state) {
        const Creature& c = stage.creatures[1 + cast % enemies];
        const float turn = probeTurns[(cast / enemies) % turns];
        const Transform& t = c.object->transform();
        const Vector3 direction = Quaternion::Euler(0, c.heading + turn, 0) * Vector3::forward;
        const Rigidbody* self[] = {c.body};
        const IgnoredBodies ignored = ignoreOwnBody ? IgnoredBodies(self) : IgnoredBodies();
        RaycastHit hit;
        const long before = allocations;
        blocked += Physics::SphereCast(t.position(), probeRadius, direction, hit, probeDistance, obstacleMask,
                                       QueryTriggerInteraction::Ignore, ignored);
        allocated += allocations - before;
        ++cast;
        // One pass over every enemy and detour stands for one probing frame; the world moves on
        // between them as it does in the game (ten frames of three steps apart).
        if (cast % (enemies * turns) == 0) {
            state.PauseTiming();
            world.Step();
            state.ResumeTiming();
        }
    }
    state.counters["blocked_percent"] = 100.0 * static_cast<double>(blocked) / static_cast<double>(cast);
    state.counters["allocations_per_cast"] = static_cast<double>(allocated) / static_cast<double>(cast);
}
BENCHMARK(BM_ProbeCast)->Arg(1)->Arg(0)->ArgName("own_body")->Unit(benchmark::kMicrosecond);

void BM_NearbyBodies(benchmark::State& state) {
    SettledStage world;
    const Stage& stage = world.stage;
    std::vector<Collider*> found;
    std::size_t query = 0;
    long seen = 0, allocated = 0;
    for (auto _ : state) {
        const Creature& c = stage.creatures[query % stage.creatures.size()];
        const long before = allocations;
        seen += Physics::OverlapSphere(c.object->transform().position(), 8, found, 1 << bodyLayer);
        allocated += allocations - before;
        ++query;
    }
    state.counters["found_per_query"] = static_cast<double>(seen) / static_cast<double>(query);
    state.counters["allocations_per_query"] = static_cast<double>(allocated) / static_cast<double>(query);
}
BENCHMARK(BM_NearbyBodies)->Unit(benchmark::kMicrosecond);

void BM_LoneCast(benchmark::State& state) {
    const bool fromInside = state.range(0) != 0;
    Engine engine(QuietConfig());
    engine.AddModule(std::make_unique<Physics>());
    SceneObject& o = SceneObject::Create("Creature");
    o.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.SetDirection(CapsuleCollider::ZAxis);
    capsule.SetRadius(capsuleRadius);
    capsule.SetHeight(capsuleHeight);
    const Vector3 origin = fromInside ? Vector3() : Vector3(0, 0, -5);
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::SphereCast(origin, probeRadius, Vector3::back, hit, probeDistance));
    }
}
BENCHMARK(BM_LoneCast)->Arg(1)->Arg(0)->ArgName("inside")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
