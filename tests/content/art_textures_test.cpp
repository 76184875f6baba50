// The generated textures: masks in the channel meaning the body painter reads, the same size
// within a quality level, mirror-symmetric patterns, the painting rule itself, ocean pictures
// that tile and darken episode by episode, icons for the abilities, and the same bytes however
// many threads make them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/models/body_shape.h"
#include "content/textures/backgrounds.h"
#include "content/textures/body_masks.h"
#include "content/textures/mask_image.h"
#include "content/textures/texture_library.h"
#include "engine/render/texture.h"

namespace content {
namespace {

using namespace engine;

const TextureLibrary& Library() { return TextureLibrary::Get(); }

// The mask's channels at a point of the body layout (u around, v along).
Color32 MaskAt(const Texture& t, float u, float v) {
    return t.GetPixel32(std::min(t.width() - 1, static_cast<int>(u * t.width())), std::min(t.height() - 1, static_cast<int>(v * t.height())));
}

float Luminance(const Texture& t) {
    double sum = 0;
    for (const Color32& c : t.GetPixels32()) sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    return static_cast<float>(sum / static_cast<double>(t.GetPixels32().size()) / 255.0);
}

// Mean absolute difference between column a and column b (or rows, when `rows`).
double LineDifference(const Texture& t, int a, int b, bool rows) {
    double sum = 0;
    const int n = rows ? t.width() : t.height();
    for (int i = 0; i < n; ++i) {
        const Color32 p = rows ? t.GetPixel32(i, a) : t.GetPixel32(a, i), q = rows ? t.GetPixel32(i, b) : t.GetPixel32(b, i);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    return sum / n;
}

TEST(ArtMasks, EveryMaskOfAQualityLevelHasTheSameSizeAndEveryLevelTheSamePatterns) {
    ASSERT_GE(BodyMasks::PatternCount(), 8);
    for (int q = 0; q < BodyShape::qualityCount; ++q) {
        const int size = Library().BodyBase(0, q)->width();
        EXPECT_EQ(size, BodyMasks::Size(q));
        if (q > 0) {
            EXPECT_GT(size, Library().BodyBase(0, q - 1)->width());
        }
        for (int id = 0; id < BodyShape::bodyCount; ++id) {
            EXPECT_EQ(Library().BodyBase(id, q)->width(), size);
            EXPECT_EQ(Library().BodyBase(id, q)->height(), size);
        }
        ASSERT_EQ(static_cast<int>(Library().Patterns(q).size()), BodyMasks::PatternCount());
        for (const auto& p : Library().Patterns(q)) {
            EXPECT_EQ(p->width(), size) << p->name;
            EXPECT_EQ(p->height(), size) << p->name;
        }
    }
}

TEST(ArtMasks, BaseMasksPaintTheBackPrimaryTheBellySecondaryAndTheOutlineGlassy) {
    for (int id = 0; id < BodyShape::bodyCount; ++id) {
        const Texture& base = *Library().BodyBase(id, 2);
        // Along the middle bone, away from the waists between segments.
        const float v = BodyShape::BoneV(id, BodyShape::BonesAmount(id) / 2);
        const Color32 back = MaskAt(base, 0.5f, v), belly = MaskAt(base, 0.01f, v), outline = MaskAt(base, 0.25f, v);
        EXPECT_GT(back.b, 170) << id;  // blue: primary
        EXPECT_LT(back.r, 60) << id;   // red: secondary
        EXPECT_LT(back.g, 40) << id;   // green: transparency
        EXPECT_GT(belly.r, 170) << id;
        EXPECT_LT(belly.b, 40) << id;
        EXPECT_GT(outline.g, back.g + 60) << id;
    }
}

TEST(ArtMasks, PatternsAreMirrorSymmetricAndPlainLeavesTheBaseAlone) {
    for (const auto& p : Library().Patterns(2)) {
        int mismatched = 0, opaque = 0;
        const int w = p->width();
        for (int y = 0; y < p->height(); ++y)
            for (int x = 0; x < w; ++x) {
                mismatched += p->GetPixel32(x, y) == p->GetPixel32(w - 1 - x, y) ? 0 : 1;
                opaque += p->GetPixel32(x, y).g < 128 ? 1 : 0;
            }
        EXPECT_LT(mismatched, w * p->height() / 200) << p->name;
        if (p == Library().Patterns(2).front()) {
            EXPECT_EQ(opaque, 0) << "pattern 0 is plain";
        } else {
            EXPECT_GT(opaque, w * p->height() / 50) << p->name << " shows too little";
        }
    }
}

// The painter's rule, with the two colours red and yellow.
TEST(ArtMasks, PaintingMixesTheColoursByTheMaskChannels) {
    struct Case {
        Color32 base, pattern, expected;
    };
    const Color red(1, 0, 0), yellow(1, 0.92f, 0.016f);
    const Color32 none(0, 255, 0);
    const Case cases[] = {
        {{0, 0, 255}, none, {255, 0, 0, 255}},              // primary
        {{255, 0, 0}, none, {255, 235, 4, 255}},            // secondary
        {{128, 0, 128}, none, {255, 118, 2, 255}},          // half of each
        {{0, 255, 255}, none, {255, 0, 0, 0}},              // transparent
        {{0, 255, 0}, {255, 0, 0}, {255, 235, 4, 128}},     // an opaque pattern over a transparent base
        {{0, 0, 255}, {0, 0, 255}, {255, 0, 0, 255}},       // the pattern over an opaque base
    };
    for (const Case& c : cases) {
        auto base = Texture::Create(1, 1), pattern = Texture::Create(1, 1);
        base->SetPixel32(0, 0, c.base);
        pattern->SetPixel32(0, 0, c.pattern);
        const Color32 out = PaintMasks(*base, *pattern, red, yellow)->GetPixel32(0, 0);
        EXPECT_NEAR(out.r, c.expected.r, 1);
        EXPECT_NEAR(out.g, c.expected.g, 1);
        EXPECT_NEAR(out.b, c.expected.b, 1);
        EXPECT_NEAR(out.a, c.expected.a, 1);
    }
    EXPECT_THROW(PaintMasks(*Texture::Create(2, 2), *Texture::Create(4, 4), red, yellow), std::invalid_argument);
}

TEST(ArtOcean, SixteenPicturesThatTileAndDeepenEpisodeByEpisode) {
    float last = 1;
    for (int e = 0; e < Backgrounds::episodeCount; ++e) {
        const Texture& t = *Library().Background(e);
        SCOPED_TRACE(std::string(Backgrounds::Name(e)));
        ASSERT_EQ(t.width(), Backgrounds::size);
        ASSERT_EQ(t.height(), Backgrounds::size);
        // Across the seam the picture changes no more than it does between neighbours inside.
        const int n = t.width();
        for (bool rows : {false, true}) {
            std::vector<double> inside;
            for (int k = 1; k < n; ++k) inside.push_back(LineDifference(t, k - 1, k, rows));
            std::sort(inside.begin(), inside.end());
            EXPECT_LE(LineDifference(t, n - 1, 0, rows), inside[inside.size() * 97 / 100] + 0.5) << (rows ? "rows" : "columns");
        }
        const float luminance = Luminance(t);
        EXPECT_LE(luminance, last * 1.02f + 0.002f) << "episode " << e << " is brighter than the one before";
        last = luminance;
    }
    EXPECT_LT(Luminance(*Library().Background(15)), Luminance(*Library().Background(0)) / 5);
}

TEST(ArtSprites, EveryAbilityHasAnIconAndNothingElseDoes) {
    for (const char* id : {"Electro", "Pump", "Spinner", "Speedup", "Ink", "Poison"}) {
        auto icon = Library().AbilityIcon(id);
        ASSERT_NE(icon, nullptr) << id;
        // Round badge: transparent corners, opaque middle.
        EXPECT_EQ(icon->GetPixel32(0, 0).a, 0) << id;
        EXPECT_GT(icon->GetPixel32(icon->width() / 2, icon->height() / 2).a, 200) << id;
    }
    EXPECT_EQ(Library().AbilityIcon("Jaw"), nullptr);
}

TEST(ArtTextures, OneThreadOrManyMakeTheSameBytes) {
    const auto serial = TextureLibrary::Make(1), parallel = TextureLibrary::Make(6);
    const auto a = serial->All(), b = parallel->All(), shared = Library().All();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->GetPixels32(), b[i]->GetPixels32()) << a[i]->name;
        EXPECT_EQ(a[i]->GetPixels32(), shared[i]->GetPixels32()) << a[i]->name;
    }
}

}  // namespace
}  // namespace content
