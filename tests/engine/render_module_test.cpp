// The GL renderer drawing into an offscreen target. These tests need a display (scripts/test
// runs them under Xvfb with Mesa's llvmpipe); without one they are skipped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/events.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_module.h"
#include "engine/render/render_settings.h"
#include "engine/render/skinned_mesh_renderer.h"

using namespace engine;

namespace {
// With an orthographic size of 5, 48 rows cover 10 units, so a unit is 4.8 pixels and the view
// reaches about 6.67 units to either side.
constexpr int kWidth = 64, kHeight = 48;

// An orthographic camera at z = −10 looking along +z, 10 units high, over a black clear.
class RenderModuleTest : public ::testing::Test {
protected:
    // A skip here, for want of a display or because a module threw, also keeps the test body from
    // running, so tests may use renderer and camera without checking for null. TearDown still runs
    // after a skip.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        try {
            WindowConfig config;
            config.hidden = true;
            config.vsync = false;
            engine.AddModule(std::make_unique<Window>(config));
            RenderModule::Options target;
            target.offscreen = true;
            target.width = kWidth;
            target.height = kHeight;
            target.samples = 1;
            renderer = &engine.AddModule(std::make_unique<RenderModule>(target));
        } catch (const std::exception& e) {
            GTEST_SKIP() << e.what();
        }
        // Tests change the current settings (fog, light direction), so each one starts from the
        // defaults.
        RenderSettings::Reset();
        SceneObject& o = SceneObject::Create("Camera");
        o.transform().SetPosition({0, 0, -10});
        camera = &o.AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::black;
    }
    // The screen size is static state that a window changes; putting it back keeps later tests in
    // the same process from inheriting it.
    void TearDown() override { Screen::ResetToHeadless(); }

    // Makes a front-facing 3 × 3 quad with a material of its own, so colouring one never tints
    // another. Tests adjust the returned renderer's transform before the next frame is drawn.
    MeshRenderer& Quad(Vector3 position, Color color, RenderKind kind = RenderKind::Unlit) {
        SceneObject& o = SceneObject::Create("Quad");
        o.transform().SetPosition(position);
        o.transform().SetLocalScale({3, 3, 1});
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = Primitives::Quad();
        auto m = Material::Create("Quad", kind);
        m->SetColor(color);
        r.SetSharedMaterial(m);
        return r;
    }
    // The colour drawn at a world point of the z = 0 plane.
    Color32 At(Vector3 world) {
        // A whole frame runs before the pixel is read, so changes made just before the call are
        // seen. World x = −4 lands at 32 − 4 · 4.8 = 12.8 and is read from column 12.
        engine.Step();
        Vector3 s = camera->WorldToScreenPoint(world);
        return renderer->Capture()->GetPixel32(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // The engine owns the modules it is given, so the pointers below are only borrowed and must
    // not be deleted.
    Engine engine;
    RenderModule* renderer = nullptr;
    Camera* camera = nullptr;
};
}  // namespace

TEST_F(RenderModuleTest, BackFacesAreCulledAndMirroredModelsKeepTheirFrontFaces) {
    Quad({-4, 0, 0}, Color::red);
    // Half a turn about y points the quad's front, which faces −z, away from the camera.
    Quad({0, 0, 0}, Color::green).transform().SetRotation(Quaternion::Euler(0, 180, 0));
    // A negative x scale reverses the winding on the screen although the front still faces the
    // camera, so culling by winding alone would drop this quad.
    Quad({4, 0, 0}, Color::blue).transform().SetLocalScale({-3, 3, 1});
    EXPECT_EQ(At({-4, 0, 0}), Color32(255, 0, 0));
    EXPECT_EQ(At({0, 0, 0}), Color32(0, 0, 0)) << "a quad seen from behind is not drawn";
    EXPECT_EQ(At({4, 0, 0}), Color32(0, 0, 255)) << "a mirrored quad still shows its front";
}

TEST_F(RenderModuleTest, TransparentRenderersDrawBackToFront) {
    // Enabled near first, so that only sorting puts the far one underneath.
    Quad({0, 0, 2}, Color(0, 0, 1, 0.5f), RenderKind::TransparentUnlit);
    Quad({1, 0, 5}, Color(1, 0, 0, 0.5f), RenderKind::TransparentUnlit);
    // Red is farther away and must go first: it leaves 128 over black, then blue at half alpha
    // halves that to 64 and adds 128 of its own. The wrong order would swap the two values.
    Color32 overlap = At({0.5f, 0, 0});
    EXPECT_NEAR(overlap.b, 128, 2);
    EXPECT_NEAR(overlap.r, 64, 2);
    // This opaque quad at z = 0 covers the blue one at z = 2, so no blue is left at x = −1 and the
    // additive red meets pure green.
    Quad({-1, 0, 0}, Color(0, 1, 0, 1), RenderKind::Unlit).transform().SetLocalScale({1, 1, 1});
    Quad({-1, 0, -1}, Color(1, 0, 0, 1), RenderKind::Additive).transform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(At({-1, 0, 0}), Color32(255, 255, 0)) << "additive light adds to what is behind";
}

TEST_F(RenderModuleTest, TexturesUploadAfterApplyAndTakeTheirSlotsOffsetAndScale) {
    MeshRenderer& r = Quad({0, 0, 0}, Color::white);
    auto texture = Texture::Create(2, 1);
    texture->SetPixel32(0, 0, Color32(255, 0, 0));
    texture->SetPixel32(1, 0, Color32(0, 255, 0));
    // Point filtering keeps the two texels from blending, so exact colours can be expected.
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    r.material().SetMainTexture(texture);
    // The quad spans x = −1.5 to 1.5, so −0.75 is u = 0.25 and 0.75 is u = 0.75: the middles of
    // the red and the green texel.
    EXPECT_EQ(At({-0.75f, 0, 0}), Color32(255, 0, 0));
    EXPECT_EQ(At({0.75f, 0, 0}), Color32(0, 255, 0));
    r.material().SetMainTextureOffset({0.5f, 0});
    EXPECT_EQ(At({-0.75f, 0, 0}), Color32(0, 255, 0)) << "scrolled by half a texture";
    r.material().SetMainTextureOffset({0, 0});
    r.material().SetMainTextureScale({2, 1});
    // Here u = 1.1 / 3 ≈ 0.37, red when unscaled; doubled it is 0.73, inside the green half.
    EXPECT_EQ(At({-0.4f, 0, 0}), Color32(0, 255, 0)) << "repeated twice across";
    r.material().SetMainTextureScale({1, 1});
    // This changes only the texture's own pixels; the GPU keeps the old red until Apply is called
    // and another frame is drawn.
    texture->SetPixel32(0, 0, Color32(0, 0, 255));
    EXPECT_EQ(At({-0.75f, 0, 0}), Color32(255, 0, 0)) << "not uploaded before Apply";
    texture->Apply();
    EXPECT_EQ(At({-0.75f, 0, 0}), Color32(0, 0, 255));
}

// Follows the count and bytes of resident textures through upload, release and upload again.
// Uploads happen on drawing, so a frame has to run before the numbers are read.
TEST_F(RenderModuleTest, ATextureGivesItsGpuCopyBackAndUploadsAgainWhenDrawn) {
    MeshRenderer& r = Quad({0, 0, 0}, Color::white);
    auto texture = Texture::Create(8, 8);
    texture->Fill(Color32(255, 0, 0));
    texture->SetFilterMode(FilterMode::Trilinear);
    texture->Apply();
    r.material().SetMainTexture(texture);
    // Drawn once so that the baseline already includes this texture and its mipmaps.
    At({0, 0, 0});
    const gpu::TextureMemory before = gpu::ResidentTextures();
    {
        auto other = Texture::Create(4, 2);
        other->Apply();
        r.material().SetMainTexture(other);
        At({0, 0, 0});
        // The first texture stays resident although nothing draws it now, so the new one adds to
        // the count.
        EXPECT_EQ(gpu::ResidentTextures().count, before.count + 1);
        EXPECT_EQ(gpu::ResidentTextures().bytes, before.bytes + 4 * 2 * 4) << "no mipmaps without trilinear filtering";
        // The material has to let go of the second texture before the scope ends; otherwise it
        // would keep it alive and the count below would not drop.
        r.material().SetMainTexture(texture);
    }
    At({0, 0, 0});
    EXPECT_EQ(gpu::ResidentTextures().count, before.count) << "a freed texture's copy goes with it";

    texture->ReleaseGpuCopy();
    EXPECT_FALSE(texture->gpu.valid());
    EXPECT_EQ(gpu::ResidentTextures().count, before.count - 1);
    // Trilinear filtering brings the full mipmap chain: 64 + 16 + 4 + 1 = 85 pixels of 4 bytes,
    // 340 bytes in all.
    EXPECT_EQ(gpu::ResidentTextures().bytes, before.bytes - (8 * 8 + 4 * 4 + 2 * 2 + 1) * 4) << "the mipmaps counted";
    EXPECT_EQ(At({0, 0, 0}), Color32(255, 0, 0)) << "drawn again from its pixels";
    EXPECT_EQ(gpu::ResidentTextures().count, before.count);
    EXPECT_EQ(gpu::ResidentTextures().bytes, before.bytes);
}

TEST_F(RenderModuleTest, CamerasDrawIntoTheirViewportRect) {
    RenderSettings::current().fogColor = Color(0, 0, 1);
    // The rect is in fractions of the target, so the camera gets columns 32 to 63. The checks read
    // column 16, outside it, and column 48, inside.
    camera->rect = Rect(0.5f, 0, 0.5f, 1);
    camera->backgroundColor = Color(1, 1, 1);
    engine.Step();
    auto shot = renderer->Capture();
    EXPECT_EQ(shot->GetPixel32(kWidth / 4, kHeight / 2), Color32(0, 0, 255)) << "outside every camera: the water";
    EXPECT_EQ(shot->GetPixel32(3 * kWidth / 4, kHeight / 2), Color32(255, 255, 255));
}

// Ties the renderer's projection to WorldToScreenPoint: a small quad is placed at a world point
// and must show up at the pixel the camera computes for it, under a tilted and turned view.
TEST_F(RenderModuleTest, PerspectiveDrawingMatchesTheCamerasConversions) {
    camera->orthographic = false;
    camera->fieldOfView = 50;
    camera->transform().SetPositionAndRotation({2, 6, -7}, Quaternion::Euler(35, -15, 0));
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(1.5f, 0.5f, 2), Vector3(-1, -1, 1)}) {
        MeshRenderer& dot = Quad(p, Color::yellow);
        dot.transform().SetRotation(camera->transform().rotation());  // facing the camera
        dot.transform().SetLocalScale({0.5f, 0.5f, 1});
        EXPECT_EQ(At(p), Color32(255, 235, 4)) << p.x << ", " << p.y << ", " << p.z;
        Vector3 screen = camera->WorldToScreenPoint(p);
        auto shot = renderer->Capture();
        // A column near the opposite side of the same row must stay black, which shows that the
        // quad is not simply covering everything.
        const int farX = screen.x < kWidth / 2 ? kWidth - 2 : 1;
        EXPECT_EQ(shot->GetPixel32(farX, static_cast<int>(screen.y)), Color32(0, 0, 0));
        // Removed at once, so that the next point is tested against an empty view.
        DestroyImmediate(dot.sceneObject());
    }
}

TEST_F(RenderModuleTest, LitSurfacesAreBrightestFacingTheLight) {
    RenderSettings::current().defaultLightDirection = Vector3(1, 0, 0);  // shining towards +x
    SceneObject& o = SceneObject::Create("Ball");
    o.transform().SetLocalScale(Vector3::one * 8);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = Primitives::Sphere(24, 32);
    r.SetSharedMaterial(Material::Create("Ball", RenderKind::Lit));
    // Two frames of the same scene, one pixel from each. The light travels towards +x, so the −x
    // side is the one turned to it.
    const Color32 lit = At({-3, 0, 0}), dark = At({3, 0, 0});
    EXPECT_GT(lit.r, dark.r + 60) << "the side facing −x meets the light";
}

TEST_F(RenderModuleTest, FogFadesSurfacesIntoTheWaterAndAddedLightAway) {
    // Ten units from the camera at density 0.2: 1 − e^−2 of the way to the water's colour.
    RenderSettings::current().fogColor = Color(0, 0, 1);
    RenderSettings::current().fogDensity = 0.2f;
    struct Case { RenderKind kind; Color32 expected; };
    // e^−2 ≈ 0.135, so red keeps 255 · 0.135 ≈ 35 and the unlit quad gains 255 · 0.865 ≈ 221 of
    // blue. The additive quad must only fade: fog colour added on top would brighten the
    // background.
    for (auto [kind, expected] : {Case{RenderKind::Unlit, Color32(35, 0, 221)}, Case{RenderKind::Additive, Color32(35, 0, 0)}}) {
        MeshRenderer& quad = Quad({0, 0, 0}, Color::red, kind);
        const Color32 seen = At({0, 0, 0});
        EXPECT_NEAR(seen.r, expected.r, 2) << static_cast<int>(kind);
        EXPECT_NEAR(seen.g, expected.g, 2) << static_cast<int>(kind);
        EXPECT_NEAR(seen.b, expected.b, 2) << static_cast<int>(kind);
        // Without this the second quad would be drawn over the first one's colour instead of
        // black.
        DestroyImmediate(quad.sceneObject());
    }
}

TEST_F(RenderModuleTest, MeshesSeenSmallDrawACoarserLevelOfTheirOwnShape) {
    SceneObject& ball = SceneObject::Create("Ball");
    auto& sphere = ball.AddComponent<MeshRenderer>();
    sphere.mesh = Primitives::Sphere(24, 32);
    sphere.SetSharedMaterial(Material::Create("Ball", RenderKind::Unlit));
    const int full = static_cast<int>(sphere.mesh->triangles().size() / 3);

    // A swimmer of three bones, posed by them: its level comes from its bind mesh.
    auto body = Primitives::Capsule(3, 0.55f, 43, 32);
    const float boneZ[] = {-1.5f, 0, 1.5f};
    Primitives::BindAlongZ(*body, boneZ);
    SceneObject& swimmer = SceneObject::Create("Swimmer");
    auto& skin = swimmer.AddComponent<SkinnedMeshRenderer>();
    skin.mesh = body;
    for (float z : boneZ) {
        SceneObject& bone = SceneObject::Create("Bone", &swimmer.transform());
        // Each bone sits at the z it was bound to, so the unbent pose reproduces the mesh as
        // modelled. They are siblings, so turning the last one moves neither of the others.
        bone.transform().SetLocalPosition({0, 0, z});
        skin.bones.emplace_back(&bone.transform());
    }
    skin.SetSharedMaterial(Material::Create("Swimmer", RenderKind::Unlit));
    skin.bones[2]->SetLocalRotation(Quaternion::Euler(0, 20, 0));

    swimmer.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // lying across the view
    const int bodyFull = static_cast<int>(body->triangles().size() / 3);

    // Levels come only once the meshes have been left alone for a while, a slice per frame:
    // until then both are drawn in full, without a stall.
    ball.transform().SetLocalScale(Vector3::one * 0.6f);
    swimmer.transform().SetLocalScale(Vector3::one * 0.6f);
    engine.Step();
    EXPECT_EQ(renderer->lastFrame().trianglesDrawn, full + bodyFull);
    // The cap on frames turns levels that never arrive into a failed assertion below instead of an
    // endless loop.
    for (int frame = 0; frame < 1000 && !(sphere.mesh->lod() && body->lod()); ++frame) engine.Step();
    ASSERT_NE(sphere.mesh->lod(), nullptr);
    ASSERT_NE(body->lod(), nullptr);

    // Filling the view and a few pixels wide: always drawn, the small one far coarser.
    const auto drawn = [&](SceneObject& shown, SceneObject& hidden, float scale) {
        hidden.SetActive(false);
        shown.SetActive(true);
        shown.transform().SetLocalScale(Vector3::one * scale);
        EXPECT_NE(At({0, 0, 0}), Color32(0, 0, 0)) << shown.name << " at " << scale;
        return renderer->lastFrame().trianglesDrawn;
    };
    const int bigBall = drawn(ball, swimmer, 15), smallBall = drawn(ball, swimmer, 1);
    EXPECT_LT(smallBall, full / 4);
    // The big ball need not be drawn in full, only with at least twice the triangles of the small
    // one.
    EXPECT_GE(bigBall, 2 * smallBall);
    // The body is about 3 units long: at scale 5 its 15 units overrun the 13.3-unit view, at 0.6
    // it covers some 9 pixels.
    const int bigSwimmer = drawn(swimmer, ball, 5), smallSwimmer = drawn(swimmer, ball, 0.6f);
    EXPECT_LT(smallSwimmer, bodyFull / 4);
    EXPECT_GE(bigSwimmer, 2 * smallSwimmer);
}

TEST(Window, PumpsEventsToListenersAndQuitsWhenClosed) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Engine engine;
    Window* window = nullptr;
    try {
        window = &engine.AddModule(std::make_unique<Window>());
    } catch (const std::exception& e) {
        GTEST_SKIP() << e.what();
    }
    EXPECT_EQ(Screen::width(), 1280) << "the window sets the screen to its drawable size";
    EXPECT_EQ(Screen::height(), 720);
    int keys = 0;
    // The lambda holds a reference to the local counter, so it must be removed before the test
    // returns. The checks in between are EXPECTs, which carry on after a failure, so the removal
    // at the end is still reached.
    const int listener = platform::AddEventListener([&](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN) ++keys;
    });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    // SDL copies the event into its queue; listeners see it only when the next Step pumps events.
    SDL_PushEvent(&key);
    engine.Step();
    EXPECT_EQ(keys, 1);
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_FALSE(window->fullscreen());
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&f11);
    engine.Step();
    EXPECT_TRUE(window->fullscreen()) << "F11 switches to the full screen";
    EXPECT_EQ(keys, 2) << "the window's own keys reach the listeners too";
    window->ToggleFullscreen();
    EXPECT_FALSE(window->fullscreen());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A close event does not end the program by itself; it only raises the engine's quit request.
    engine.Step();
    EXPECT_TRUE(engine.quitRequested());
    platform::RemoveEventListener(listener);
}
