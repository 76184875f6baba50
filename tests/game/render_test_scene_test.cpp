// The render-test scene, headless and on screen. The headless tests build the scene without a
// window and check what it holds. The screenshot test reads a picture of the scene made by
// `plankton --screenshot FILE --frames N --size WxH` (its path in PLANKTON_RENDER_TEST_PNG,
// N in PLANKTON_RENDER_TEST_FRAMES, WxH in PLANKTON_RENDER_TEST_SIZE, 90 and 1280x720 by
// default), steps the same scene headless the same way, and checks the picture at the places
// where the camera puts each thing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/animation/animation_player.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/particles/particle_emitter.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/scenes/render_test_scene.h"
#include "tests/support/mean_pixel.h"

using namespace engine;

namespace {
constexpr int kDefaultFrames = 90;

int FramesFromEnvironment() {
    const char* text = std::getenv("PLANKTON_RENDER_TEST_FRAMES");
    return text ? std::atoi(text) : kDefaultFrames;
}

// The scene, built and stepped as `plankton --screenshot` does.
struct SceneRun {
    explicit SceneRun(int frames) {
        Scenes::RenderTest::Register(engine.scenes());
        engine.scenes().Load(Scenes::RenderTest::sceneName);
        engine.StepFrames(frames);
    }
    SceneObject& Find(const char* name) {
        SceneObject* o = World::current().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    Engine engine;
};

float Luminance(Color32 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
float Distance(Color32 a, Color32 b) {
    return std::sqrt(static_cast<float>((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)));
}
}  // namespace

TEST(RenderTestScene, BuildsAndRunsHeadless) {
    Screen::ResetToHeadless();
    SceneRun run(kDefaultFrames);
    ASSERT_NE(Camera::main(), nullptr);
    for (Renderer* r : Renderer::enabledRenderers()) EXPECT_TRUE(r->isVisible()) << r->sceneObject().name;

    SceneObject& animated = run.Find("Animated");
    EXPECT_NEAR(animated.transform().position().x, 3, 1e-3f) << "the slide is over after a second";
    EXPECT_TRUE(animated.GetComponent<AnimationPlayer>()->IsPlaying("slide")) << "clamped forever";
    EXPECT_NEAR(animated.transform().Find("Pip")->localScale().x, 0.5f, 1e-4f);

    auto& tube = *run.Find("SkinnedTube").GetComponent<SkinnedMeshRenderer>();
    EXPECT_GT(tube.bounds().max().x, tube.transform().position().x + 1.0f) << "bent towards +x by its bones";
    const auto skins = tube.skinCount();
    run.engine.StepFrames(5);
    tube.bounds();
    EXPECT_EQ(tube.skinCount(), skins) << "a still pose is not skinned again";

    auto& emitter = *run.Find("Particles").GetComponent<ParticleEmitter>();
    EXPECT_TRUE(emitter.isPlaying());
    EXPECT_GT(emitter.particleCount(), 60);
    EXPECT_LE(emitter.particleCount(), emitter.maxParticles);
}

TEST(RenderTestScene, ScreenshotShowsEveryItemWhereTheCameraPutsIt) {
    const char* path = std::getenv("PLANKTON_RENDER_TEST_PNG");
    if (!path) GTEST_SKIP() << "no screenshot given (PLANKTON_RENDER_TEST_PNG); scripts/test makes one under Xvfb";
    const std::string sizeText = std::getenv("PLANKTON_RENDER_TEST_SIZE") ? std::getenv("PLANKTON_RENDER_TEST_SIZE") : "1280x720";
    const int width = std::stoi(sizeText), height = std::stoi(sizeText.substr(sizeText.find('x') + 1));

    auto shot = Texture::LoadPNG(path);
    ASSERT_EQ(shot->width(), width);
    ASSERT_EQ(shot->height(), height);
    Screen::Set(width, height, 96);
    SceneRun run(FramesFromEnvironment());
    const Camera& camera = *Camera::main();

    // The mean colour of a 5 × 5 patch around a screen pixel (lower-left origin).
    auto pixel = [&](Vector2 screen) {
        return MeanPixel(*shot, static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)), 2);
    };
    auto at = [&](Vector3 world) {
        Vector3 s = camera.WorldToScreenPoint(world);
        return pixel({s.x, s.y});
    };
    auto local = [&](const char* name, Vector3 p) { return run.Find(name).transform().TransformPoint(p); };
    auto describe = [](Color32 c) {
        char text[32];
        std::snprintf(text, sizeof text, "(%d, %d, %d)", c.r, c.g, c.b);
        return std::string(text);
    };

    // The water where nothing is drawn.
    const Color32 water = at({4, 0, 0});
    const Color32 clear(camera.backgroundColor);
    EXPECT_LT(Distance(water, clear), 4.0f) << describe(water);
    auto isWater = [&](Color32 c) { return Distance(c, water) < 8.0f; };

    // Conventions, by hand: a top-down camera with half-height 5 at the origin puts world
    // (x, z) at pixel (W/2 + x·H/10, H/2 + z·H/10), so +x is right and +z is up.
    const float unit = height / 10.0f;
    const Color32 right = pixel({width / 2.0f + 8.2f * unit, height / 2.0f});
    const Color32 top = pixel({width / 2.0f, height / 2.0f + 4.5f * unit});
    EXPECT_TRUE(right.r > 180 && right.g < 70 && right.b < 70) << "the red +x marker at the right " << describe(right);
    EXPECT_TRUE(top.g > 180 && top.r < 70 && top.b < 70) << "the green +z marker at the top " << describe(top);
    EXPECT_TRUE(isWater(pixel({width / 2.0f - 8.2f * unit, height / 2.0f}))) << "nothing on the left";
    EXPECT_TRUE(isWater(pixel({width / 2.0f, height / 2.0f - 4.5f * unit}))) << "nothing at the bottom";

    // The lit sphere: coral, brighter on the side facing the light (upper left).
    const Vector3 sphere = run.Find("LitSphere").transform().position();
    const Color32 centre = at(sphere);
    EXPECT_TRUE(centre.r > 150 && centre.r > centre.g && centre.g > centre.b) << describe(centre);
    const Color32 lit = at(sphere + Vector3(-0.6f, 0, 0.6f)), shaded = at(sphere + Vector3(0.6f, 0, -0.6f));
    EXPECT_GT(Luminance(lit), Luminance(shaded) + 20) << describe(lit) << " vs " << describe(shaded);

    // The skinned tube: between its last two bones near the bent end, far from the straight tube's end.
    const Color32 tip = at((run.Find("Bone3").transform().position() + run.Find("Bone4").transform().position()) * 0.5f);
    EXPECT_TRUE(tip.g > tip.r + 40 && tip.g > tip.b + 40) << "the bent tip " << describe(tip);
    EXPECT_TRUE(isWater(at(local("SkinnedTube", {0, 0, 3.0f})))) << "the tube is not straight";

    // The asymmetric model has its red fin on its +x side; its mirrored copy shows it on the left.
    const Vector3 fin(0.95f, 0, -0.35f), noFin(-0.95f, 0, -0.35f);
    ASSERT_LT(local("Mirrored", fin).x, run.Find("Mirrored").transform().position().x);
    for (const char* name : {"Asymmetric", "Mirrored"}) {
        const Color32 c = at(local(name, fin));
        EXPECT_TRUE(c.r > 150 && c.r > c.g + 60 && c.r > c.b + 60) << name << " fin " << describe(c);
        EXPECT_TRUE(isWater(at(local(name, noFin)))) << name << " has no fin on the other side";
    }
    // Wrongly wound, the copy would show the unlit insides of its far side.
    const Color32 body = at(run.Find("Asymmetric").transform().position());
    const Color32 mirroredBody = at(run.Find("Mirrored").transform().position());
    EXPECT_LT(std::fabs(Luminance(body) - Luminance(mirroredBody)), 10.0f) << describe(body) << " vs " << describe(mirroredBody);
    EXPECT_TRUE(body.b > body.r + 40) << describe(body);

    // The glass quad, scrolled by half: magenta on the left, yellow on the right; the bar
    // shows through it.
    const Color32 leftHalf = at(local("GlassQuad", {-0.25f, 0.3f, 0})), rightHalf = at(local("GlassQuad", {0.25f, 0.3f, 0}));
    EXPECT_TRUE(leftHalf.b > leftHalf.g + 40 && leftHalf.r > leftHalf.g + 40) << "magenta " << describe(leftHalf);
    EXPECT_TRUE(rightHalf.g > rightHalf.b + 40 && rightHalf.r > rightHalf.b + 40) << "yellow " << describe(rightHalf);
    const Color32 overBar = at(local("GlassQuad", {-0.25f, 0, 0}));
    const Color32 barAlone = at(local("Bar", {-0.47f, 0.5f, 0}));
    EXPECT_GT(Distance(overBar, leftHalf), 12.0f) << "the bar shows through the glass " << describe(overBar);
    EXPECT_GT(Distance(overBar, barAlone), 40.0f) << "the glass tints the bar " << describe(barAlone);

    // The particles brighten the water around the emitter.
    const Vector3 emitter = run.Find("Particles").transform().position();
    float glow = 0;
    for (Vector3 d : {Vector3(0, 0, 0), Vector3(0.3f, 0, 0), Vector3(-0.3f, 0, 0), Vector3(0, 0, 0.3f), Vector3(0, 0, -0.3f)})
        glow += Luminance(at(emitter + d)) / 5.0f;
    EXPECT_GT(glow, Luminance(water) + 40) << glow;

    // The animated box has slid from x = 1 to x = 3.
    const Color32 slid = at(local("Animated", {0.3f, 0, 0.3f}));
    EXPECT_TRUE(slid.r > slid.g + 30 && slid.b > slid.g + 30) << describe(slid);
    EXPECT_TRUE(isWater(at({1, 0, -2.2f}))) << "nothing left where it started";

    // The health bar at 70 %: green on the left, the dark back on the right.
    const Color32 fill = at(local("HealthFill", {0, 0, 0})), empty = at(local("HealthBar", {1.4f, 0, 0}));
    EXPECT_TRUE(fill.g > 180 && fill.g > fill.r + 80) << describe(fill);
    EXPECT_LT(Luminance(empty), Luminance(water) - 10) << describe(empty);
}
