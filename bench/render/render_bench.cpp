// Drawing a stage-like frame: 30 skinned creatures of about 2,000 vertices each, bent by their
// bones every frame, and 300 particles, at 1280 × 720 in a real window (under Xvfb with Mesa's
// llvmpipe in CI). Reports frames per second (the whole frame: simulation, drawing and
// presenting) and the CPU time per frame spent in the renderer (culling, skinning, sorting,
// uploads and GL calls). A last case starts a stage of creatures with bodies of their own and
// reports its slowest frame.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_render
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/particles/particle_emitter.h"
#include "engine/platform/window.h"
#include "engine/render/light.h"
#include "engine/render/primitives.h"
#include "engine/render/render_module.h"
#include "engine/render/skinned_mesh_renderer.h"

using namespace engine;

namespace {
constexpr int kCreatures = 30;
// A cell stage's worth of creatures.
constexpr int kStageCreatures = 12;
constexpr int kBones = 9;
constexpr int kEmitters = 10;
constexpr int kParticlesPerEmitter = 30;
constexpr float kBodyLength = 3.0f;

std::shared_ptr<Texture> BodyTexture(int seed) {
    auto t = Texture::Create(256, 256, "Body");
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const bool stripe = ((x / 16 + y / 16 + seed) % 3) == 0;
            t->SetPixel32(x, y, stripe ? Color32(240, 200, 90, 255) : Color32(90, 170, 230, 255));
        }
    t->SetFilterMode(FilterMode::Trilinear);
    t->Apply();
    return t;
}

// Builds the stage; returns the creatures' body meshes (one shared, or one each).
std::vector<std::shared_ptr<Mesh>> BuildStage(int creatures, bool distinctBodies = false) {
    SceneObject& cameraObject = SceneObject::Create("Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPositionAndRotation({0, 22, 0}, Quaternion::Euler(90, 0, 0));
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 60;
    SceneObject::Create("Light").AddComponent<Light>().transform().SetRotation(Quaternion::Euler(60, 135, 0));

    // One body mesh shared by every creature, as the stock's body models are, or a body of its
    // own for each, as creatures built in the editor have.
    std::vector<float> boneZ;
    for (int i = 0; i < kBones; ++i) boneZ.push_back(-kBodyLength / 2 + kBodyLength * static_cast<float>(i) / (kBones - 1));
    std::vector<std::shared_ptr<Mesh>> bodies;
    for (int b = 0; b < (distinctBodies ? creatures : 1); ++b) {
        bodies.push_back(Primitives::Capsule(kBodyLength, 0.5f + 0.01f * static_cast<float>(b), 43, 32));
        Primitives::BindAlongZ(*bodies.back(), boneZ);
    }

    // A swimming wiggle that keeps every pose changing.
    auto swim = AnimationClip::Create("swim", AnimationWrap::Loop);
    for (int i = 1; i < kBones; ++i) {
        std::string path;
        for (int k = 1; k <= i; ++k) {
            if (k > 1) path += '/';
            path += "Bone";
            path += std::to_string(k);
        }
        for (int key = 0; key <= 4; ++key)
            swim->AddEulerKey(path, static_cast<float>(key) * 0.25f, {0, (key % 2 ? 1.0f : -1.0f) * (key == 0 || key == 4 ? 0.0f : 12.0f), 0});
    }

    for (int c = 0; c < creatures; ++c) {
        SceneObject& creature = SceneObject::Create("Creature");
        creature.transform().SetPosition({-12.5f + 5.0f * static_cast<float>(c % 6), 0, -8.0f + 4.0f * static_cast<float>(c / 6)});
        creature.transform().SetRotation(Quaternion::Euler(0, static_cast<float>(c) * 37.0f, 0));
        Transform* parent = &creature.transform();
        std::vector<Ref<Transform>> bones;
        for (int i = 0; i < kBones; ++i) {
            SceneObject& bone = SceneObject::Create("Bone" + std::to_string(i), parent);
            bone.transform().SetLocalPosition({0, 0, i == 0 ? boneZ[0] : kBodyLength / (kBones - 1)});
            bones.emplace_back(&bone.transform());
            parent = &bone.transform();
        }
        // The player sits on Bone0, the chain's root: the clip's paths run from Bone1 down.
        SceneObject& skinObject = SceneObject::Create("Body", &creature.transform());
        auto& skin = skinObject.AddComponent<SkinnedMeshRenderer>();
        skin.mesh = bodies[static_cast<std::size_t>(c) % bodies.size()];
        skin.bones = bones;
        auto material = Material::Create("Body", RenderKind::Lit);
        material->SetMainTexture(BodyTexture(c));
        skin.SetSharedMaterial(material);
        auto& player = bones[0]->sceneObject().AddComponent<AnimationPlayer>();
        player.AddClip(swim);
        player.GetState("swim")->time = 0.03f * static_cast<float>(c);
        player.Play("swim");
    }

    for (int e = 0; e < kEmitters; ++e) {
        SceneObject& o = SceneObject::Create("Bubbles");
        o.transform().SetPosition({-11.0f + 2.4f * static_cast<float>(e), 1, 0});
        auto& emitter = o.AddComponent<ParticleEmitter>();
        emitter.shape = ParticleEmitter::Shape::Sphere;
        emitter.shapeRadius = 0.5f;
        emitter.startSpeed = {0.2f, 0.8f};
        emitter.startLifetime = 3;
        emitter.startSize = {0.2f, 0.5f};
        emitter.rateOverTime = 60;
        emitter.maxParticles = kParticlesPerEmitter;
        emitter.Simulate(3);
        emitter.Play();
    }
    return bodies;
}

bool AllHaveLevels(const std::vector<std::shared_ptr<Mesh>>& bodies) {
    return std::all_of(bodies.begin(), bodies.end(), [](const auto& b) { return b->lod() != nullptr; });
}

// Adds the game's window, unsynchronised so that frames run as fast as they can, and the
// renderer; null (and the benchmark skipped) where there is no display.
RenderModule* AddWindow(Engine& engine, benchmark::State& state) {
    try {
        WindowConfig window;
        window.vsync = false;
        engine.AddModule(std::make_unique<Window>(window));
        return &engine.AddModule(std::make_unique<RenderModule>());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

void BM_StageFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    EngineConfig config;
    config.frameTime = 1.0f / 60.0f;
    config.seed = 1;
    Engine engine(config);
    RenderModule* renderer = AddWindow(engine, state);
    if (!renderer) return;
    const auto bodies = BuildStage(static_cast<int>(state.range(0)));
    // Uploads, warm-up, and the levels of the body, which come once it has been seen unchanged
    // for a while.
    engine.StepFrames(30);
    for (int frame = 0; frame < 1000 && !AllHaveLevels(bodies); ++frame) engine.Step();

    double rendererMilliseconds = 0, driverMilliseconds = 0;
    int particles = 0, drawCalls = 0, triangles = 0;
    for (auto _ : state) {
        engine.Step();
        rendererMilliseconds += renderer->lastFrame().ownMilliseconds();
        driverMilliseconds += renderer->lastFrame().driverMilliseconds;
        particles = renderer->lastFrame().particlesDrawn;
        drawCalls = renderer->lastFrame().drawCalls;
        triangles = renderer->lastFrame().trianglesDrawn;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["renderer_cpu_ms"] = rendererMilliseconds / frames;
    state.counters["gl_driver_ms"] = driverMilliseconds / frames;
    state.counters["particles"] = particles;
    state.counters["draw_calls"] = drawCalls;
    state.counters["triangles"] = triangles;
}

// The first seconds of a stage whose creatures each have a body of their own: no frame may
// stall while their levels are built. Reports the first frame (which also compiles shaders and
// uploads every mesh and texture), the slowest and the mean of the frames after it, and how
// many frames it took until every body had its levels.
void BM_StageStart(benchmark::State& state) {
    Log::SetQuiet(true);
    constexpr int kFrames = 240;
    double first = 0, slowest = 0, total = 0;
    int frames = 0, framesToLevels = 0;
    for (auto _ : state) {
        EngineConfig config;
        config.frameTime = 1.0f / 60.0f;
        config.seed = 1;
        Engine engine(config);
        if (!AddWindow(engine, state)) return;
        const auto bodies = BuildStage(kStageCreatures, true);
        framesToLevels = -1;
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            engine.Step();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (frame == 0) {
                first = std::max(first, ms);
            } else {
                slowest = std::max(slowest, ms);
                total += ms;
                ++frames;
            }
            if (framesToLevels < 0 && AllHaveLevels(bodies)) framesToLevels = frame + 1;
        }
    }
    state.counters["first_frame_ms"] = first;
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["mean_frame_ms"] = total / std::max(frames, 1);
    state.counters["frames_until_levels"] = framesToLevels;
}
}  // namespace

// As many creatures as the cell stage holds, and none: the floor of a frame (clearing,
// particles, presenting).
BENCHMARK(BM_StageFrame)->ArgName("creatures")->Arg(kCreatures)->Arg(kStageCreatures)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK(BM_StageStart)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
