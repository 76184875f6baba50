// The user interface drawn by the GL renderer, through the platform modules as the game sets
// them up, into a small offscreen target. These tests need a display (scripts/test runs them
// under Xvfb with Mesa's llvmpipe); without one they are skipped.
//
// Screen canvases here use a constant scale of 1, so canvas units are pixels and the canvas's
// centre is the target's centre.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform_modules.h"
#include "engine/platform/screen.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_module.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"

using namespace engine;

namespace {
// Small enough to check every pixel; the centre is at (80, 60).
constexpr int kWidth = 160, kHeight = 120;

// Sets up the real platform modules on an offscreen target with one screen canvas. A test places
// elements, calls Shot() to run one frame and read the picture back, and then checks pixels,
// stats() or list(), which describe that last frame. Coordinates count from the lower-left pixel.
class UiGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here leaves SetUp at once, and googletest then runs TearDown but not the test
        // body, so TearDown may not count on modules or canvas being set.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        Log::SetQuiet(true);
        PlatformOptions options;
        options.display = PlatformOptions::Display::Offscreen;
        options.offscreenWidth = kWidth;
        options.offscreenHeight = kHeight;
        options.offscreenSamples = 4;  // as screenshots draw: edges must stay hard all the same
        options.audio.output = AudioModule::Output::Silent;
        // A standard exception while the modules start also skips the test instead of failing it.
        try {
            modules = AddPlatformModules(engine, options);
        } catch (const std::exception& e) {
            GTEST_SKIP() << e.what();
        }
        RenderSettings::Reset();
        RenderSettings::current().fogColor = Color::black;  // the clear colour without a camera
        canvas = &DefaultControls::CreateCanvas();
        canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    }
    void TearDown() override {
        RenderSettings::Reset();
        Screen::ResetToHeadless();
    }

    // An image covering the pixels [x, x + w) × [y, y + h) (lower-left origin).
    Image& Box(Color color, int x, int y, int w, int h, Transform* parent = nullptr) {
        Image& image = DefaultControls::CreateImage(parent ? *parent : canvas->transform(), "Box", color,
                                                    {static_cast<float>(w), static_cast<float>(h)});
        Place(image.rectTransform(), x, y, w, h);
        return image;
    }
    static void Place(RectTransform& rt, int x, int y, int w, int h) {
        // Only the position is set; the caller gives the size. The anchored position is the offset
        // of the element's centre from the target's: x = 20 and w = 40 give 20 + 20 - 80 = -40, so
        // the element covers pixels 20 to 59.
        rt.SetAnchoredPosition({x + w * 0.5f - kWidth * 0.5f, y + h * 0.5f - kHeight * 0.5f});
    }
    std::shared_ptr<Texture> Shot() {
        engine.Step();
        return modules.renderer->Capture();
    }
    const RenderModule::FrameStats& stats() const { return modules.renderer->lastFrame(); }
    const UiDrawList& list() const { return modules.ui->drawList(); }

    Engine engine;
    PlatformModules modules;
    Canvas* canvas = nullptr;
};

::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 2) {
    // Each channel may be off by the tolerance, which leaves room for rounding in blending; alpha
    // is not compared.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ") instead of (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
}

const Color32 black(0, 0, 0);

// The glyph quads of the list composited over black on the CPU: the picture the pass must draw.
std::vector<Color> CompositeGlyphs(const UiDrawList& list) {
    std::vector<Color> out(static_cast<std::size_t>(kWidth) * kHeight, Color::black);
    const GlyphAtlas& atlas = *list.glyphAtlas;
    for (const UiQuad& q : list.quads) {
        if (q.kind != UiTextureKind::Glyphs) continue;
        // Taking two opposite corners as whole pixels suits only upright glyph quads that lie on
        // the pixel grid, as the text test expects of them. A quad's clip is not applied.
        const int x0 = static_cast<int>(q.position[0].x), y0 = static_cast<int>(q.position[0].y);
        const int x1 = static_cast<int>(q.position[2].x), y1 = static_cast<int>(q.position[2].y);
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
                // Sampled at the pixel's centre: for a quad from 10 to 20, pixel 10 reads at 0.5 /
                // 10 = 0.05 of the way across the u range.
                const float u = q.uv[0].x + (q.uv[2].x - q.uv[0].x) * ((x + 0.5f - x0) / (x1 - x0));
                const float v = q.uv[0].y + (q.uv[2].y - q.uv[0].y) * ((y + 0.5f - y0) / (y1 - y0));
                // Truncating picks the texel the point falls in, with no smoothing. The atlas
                // holds one coverage byte per texel, and 255 means fully covered.
                const int tx = static_cast<int>(u * atlas.width()), ty = static_cast<int>(v * atlas.height());
                const float a = q.color.a * atlas.pixels()[static_cast<std::size_t>(ty) * atlas.width() + tx] / 255.0f;
                Color& c = out[static_cast<std::size_t>(y) * kWidth + x];
                c = Color(c.r * (1 - a) + q.color.r * a, c.g * (1 - a) + q.color.g * a, c.b * (1 - a) + q.color.b * a);
            }
    }
    return out;
}
}  // namespace

TEST_F(UiGlTest, RectanglesCoverExactlyTheirPixelsInDrawingOrderWithStraightAlpha) {
    // Covers x 20 to 59 and y 20 to 39; the blue one below covers 50 to 79 and 30 to 59. The
    // checks take pixels on both sides of the red one's edges, so moving it by a single pixel
    // shows.
    Box(Color::red, 20, 20, 40, 20);
    Box(Color(0, 0, 1, 0.5f), 50, 30, 30, 30);  // over the red one's upper-right corner
    auto shot = Shot();
    EXPECT_TRUE(Near(shot->GetPixel32(20, 20), Color32(255, 0, 0)));
    EXPECT_TRUE(Near(shot->GetPixel32(49, 39), Color32(255, 0, 0)));
    EXPECT_TRUE(Near(shot->GetPixel32(19, 20), black)) << "left of it";
    EXPECT_TRUE(Near(shot->GetPixel32(20, 19), black)) << "below it";
    EXPECT_TRUE(Near(shot->GetPixel32(40, 40), black)) << "above it";
    EXPECT_TRUE(Near(shot->GetPixel32(55, 35), Color32(128, 0, 128))) << "half blue over red";
    EXPECT_TRUE(Near(shot->GetPixel32(65, 35), Color32(0, 0, 128))) << "half blue over black";
    EXPECT_TRUE(Near(shot->GetPixel32(80, 35), black)) << "right of the blue one";
}

TEST_F(UiGlTest, RectanglesOnScaledCanvasesKeepHardEdges) {
    // At two thirds, 47 × 31 units become about 31.3 × 20.7 pixels, and the fractional positions
    // put edges between pixels, where blending or multisampling would leave grey.
    canvas->constantScaleFactor = 2.0f / 3.0f;
    for (int i = 0; i < 4; ++i) {
        Image& cell = DefaultControls::CreateImage(canvas->transform(), "Cell", Color::white, {47, 31});
        cell.rectTransform().SetAnchoredPosition({-90 + 53.3f * i, 7.7f * i});
    }
    auto shot = Shot();
    int white = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color32 c = shot->GetPixel32(x, y);
            ASSERT_TRUE(c == Color32(255, 255, 255) || c == black) << "a half-covered pixel at " << x << ", " << y;
            white += c.r == 255;
        }
    // 4 × 31 × 21 = 2604 pixels, give or take 212: one row and one column with their corner for
    // each cell, as its edges may round either way.
    EXPECT_NEAR(white, 4 * 31 * 21, 4 * (31 + 21 + 1)) << "each cell about 31 × 21 pixels";
}

TEST_F(UiGlTest, TexturedImagesSampleTheirPictureRightSideUpTimesTheirColour) {
    auto picture = Texture::Create(2, 2, "Quarters");
    picture->SetPixel32(0, 0, Color32(255, 0, 0));
    picture->SetPixel32(1, 0, Color32(0, 255, 0));
    picture->SetPixel32(0, 1, Color32(0, 0, 255));
    picture->SetPixel32(1, 1, Color32(255, 255, 255));
    // Point filtering keeps each texel a flat 20 × 20 pixel square when 2 × 2 texels fill 40 × 40
    // pixels; smoothing would mix the colours in between.
    picture->SetFilterMode(FilterMode::Point);
    picture->Apply();
    Image& image = Box(Color::white, 20, 20, 40, 40);
    image.texture = picture;
    Image& tinted = Box(Color(1, 1, 0, 1), 100, 20, 40, 40);
    tinted.texture = picture;
    auto shot = Shot();
    EXPECT_TRUE(Near(shot->GetPixel32(30, 30), Color32(255, 0, 0))) << "lower left";
    EXPECT_TRUE(Near(shot->GetPixel32(50, 30), Color32(0, 255, 0))) << "lower right";
    EXPECT_TRUE(Near(shot->GetPixel32(30, 50), Color32(0, 0, 255))) << "upper left";
    EXPECT_TRUE(Near(shot->GetPixel32(50, 50), Color32(255, 255, 255))) << "upper right";
    EXPECT_TRUE(Near(shot->GetPixel32(130, 50), Color32(255, 255, 0))) << "white × yellow";
    EXPECT_TRUE(Near(shot->GetPixel32(110, 50), black)) << "blue × yellow";
}

TEST_F(UiGlTest, TextIsTheGlyphAtlasTimesItsColourAndFollowsTheAtlasChanges) {
    Text& label = DefaultControls::CreateText(canvas->transform(), "Błąd", 40, {150, 60});
    label.color = Color::yellow;
    label.alignment = TextAnchor::MiddleCenter;
    // The second string brings letters that the first did not have, after the first has been
    // drawn. A pass that kept its old copy of the atlas would draw them wrong.
    for (const char* text : {"Błąd", "Żółw ĘŚ"}) {
        label.text = text;
        auto shot = Shot();
        const std::vector<Color> expected = CompositeGlyphs(list());
        int inked = 0, mismatched = 0, solid = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color32 want(expected[static_cast<std::size_t>(y) * kWidth + x]);
                const Color32 got = shot->GetPixel32(x, y);
                if (!Near(got, want, 3)) ++mismatched;
                inked += got.r > 40;
                solid += got.r > 250 && got.g > 230 && got.b < 20;
            }
        EXPECT_EQ(mismatched, 0) << text << ": pixels that differ from the atlas's glyphs";
        // Two blank pictures would match as well, so these counts make sure that there is text at
        // all and that some of it is fully covered.
        EXPECT_GT(inked, 150) << text;
        EXPECT_GT(solid, 40) << text << ": the stems are fully covered (crisp, not blurred)";
    }
}

TEST_F(UiGlTest, QuadsThatCouldNotBeCutAreClippedToTheirMask) {
    RectTransform& mask = DefaultControls::CreateRect(canvas->transform(), "Mask", {60, 60});
    mask.sceneObject().AddComponent<RectMask>();
    // 50 + 30 - 80 and 30 + 30 - 60 are both 0, so the mask is centred and covers x 50 to 109, y
    // 30 to 89. The turned square around the same centre reaches past it on all sides, so black at
    // the points checked beyond the mask can only come from clipping.
    Place(mask, 50, 30, 60, 60);
    Image& turned = DefaultControls::CreateImage(mask.transform(), "Turned", Color::green, {100, 100});
    turned.transform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
    auto shot = Shot();
    ASSERT_EQ(list().quads.size(), 1u);
    // Without this the pixels could pass through cutting on the CPU, and the renderer's own
    // clipping would go untested.
    ASSERT_TRUE(list().quads[0].clipped) << "rotated under a mask: left to the renderer";
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), Color32(0, 255, 0)));
    EXPECT_TRUE(Near(shot->GetPixel32(50, 30), Color32(0, 255, 0))) << "the mask's lower-left pixel";
    EXPECT_TRUE(Near(shot->GetPixel32(109, 89), Color32(0, 255, 0))) << "its upper-right pixel";
    EXPECT_TRUE(Near(shot->GetPixel32(49, 60), black)) << "inside the turned square, left of the mask";
    EXPECT_TRUE(Near(shot->GetPixel32(110, 60), black)) << "right of the mask";
    EXPECT_TRUE(Near(shot->GetPixel32(80, 91), black)) << "above the mask";
}

TEST_F(UiGlTest, WorldCanvasesDrawWithTheirCameraByDistanceInItsSceneAndUnderScreenCanvases) {
    SceneObject& eye = SceneObject::Create("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.backgroundColor = Color::black;
    auto quad = [](Vector3 position, float size, Color color, RenderKind kind = RenderKind::Unlit) {
        SceneObject& o = SceneObject::Create("Quad");
        o.transform().SetPosition(position);
        o.transform().SetLocalScale({size, size, 1});
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = Primitives::Quad();
        auto m = Material::Create("Quad", kind);
        m->SetColor(color);
        r.SetSharedMaterial(m);
    };
    quad({0, 0, 12}, 30, Color::red);        // behind the canvas
    quad({1.5f, 0, 8}, 1.0f, Color::blue);   // in front of its right part
    // See-through and in front of its lower middle: blended over the canvas, not covered by it.
    quad({0, -0.6f, 8}, 0.4f, Color(0, 0, 1, 0.5f), RenderKind::TransparentUnlit);
    Canvas& world = DefaultControls::CreateCanvas("World", Canvas::RenderMode::WorldSpace);
    // The canvas is 4 × 3 world units at z = 10, so it spans x ±2 and y ±1.5; several points
    // checked below lie just inside or outside these edges.
    world.rectTransform().SetSizeDelta({4, 3});
    world.transform().SetPosition({0, 0, 10});
    DefaultControls::CreateImage(world.transform(), "Panel", Color::green, {4, 3});

    // Going through the camera's own projection frees the points from its field of view, and lets
    // them lie at other depths than the canvas, such as z = 8.
    auto pixel = [&](const std::shared_ptr<Texture>& shot, Vector3 p) {
        const Vector3 s = camera.WorldToScreenPoint(p);
        return shot->GetPixel32(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    auto shot = Shot();
    EXPECT_TRUE(Near(pixel(shot, {-1, 0.5f, 10}), Color32(0, 255, 0))) << "over the scene behind it";
    EXPECT_TRUE(Near(pixel(shot, {1.5f, 0, 8}), Color32(0, 0, 255))) << "hidden where the scene is in front";
    // Half blue over the green panel gives (0, 128, 128). It would be plain green if the canvas
    // were drawn after the see-through quad.
    EXPECT_TRUE(Near(pixel(shot, {0, -0.6f, 8}), Color32(0, 128, 128), 3)) << "under a see-through surface in front";
    EXPECT_TRUE(Near(pixel(shot, {0, 1.8f, 10}), Color32(255, 0, 0))) << "above the canvas";
    EXPECT_TRUE(Near(pixel(shot, {-1.8f, -1.3f, 10}), Color32(0, 255, 0))) << "near its lower-left corner";
    EXPECT_TRUE(Near(pixel(shot, {-2.2f, -1.3f, 10}), Color32(255, 0, 0))) << "just beside it";

    // Covers only the left half, which leaves the point at x = 1 further down free for the layer
    // check.
    Box(Color::white, 0, 0, kWidth / 2, kHeight);
    shot = Shot();
    EXPECT_TRUE(Near(pixel(shot, {-1, 0.5f, 10}), Color32(255, 255, 255))) << "screen canvases lie on top";

    world.sceneObject().SetLayer(5);
    // Clears only bit 5, so the red quad behind is still drawn and shows where the canvas was.
    camera.cullingMask = ~(1u << 5);
    shot = Shot();
    EXPECT_TRUE(Near(pixel(shot, {1, -0.5f, 10}), Color32(255, 0, 0))) << "a camera that does not show its layer";
}

TEST_F(UiGlTest, PanelsAndTextShareOneDrawCallAndOnlyAnotherPictureStartsABatch) {
    for (int i = 0; i < 60; ++i) Box(Color(0.1f * (i % 10), 0.5f, 0.5f), (i % 10) * 16, (i / 10) * 16, 14, 14);
    DefaultControls::CreateText(canvas->transform(), "Shallow", 20, {150, 30});
    DefaultControls::CreateText(canvas->transform(), "Deep", 24, {150, 30}).color = Color::yellow;
    Shot();
    EXPECT_EQ(stats().uiDrawCalls, 1);
    EXPECT_EQ(stats().uiQuadsDrawn, static_cast<int>(list().quads.size()));

    auto a = Texture::Create(1, 1, "A"), b = Texture::Create(1, 1, "B");
    std::vector<Image*> pictures;
    for (int i = 0; i < 6; ++i) {
        pictures.push_back(&Box(Color::white, i * 20, 100, 16, 16));
        pictures.back()->texture = i % 2 ? b : a;
    }
    Shot();
    // Six and not seven: the panels and text before them share a batch with the first picture.
    // Drawing order has to be kept, so equal pictures that do not follow each other are not
    // merged.
    EXPECT_EQ(stats().uiDrawCalls, 6) << "A B A B A B";
    for (int i = 0; i < 6; ++i) pictures[static_cast<std::size_t>(i)]->texture = i < 3 ? a : b;
    Shot();
    EXPECT_EQ(stats().uiDrawCalls, 2) << "A A A B B B: the panels and text join the first";
}
