/*
 * Checks how a creature's texture is painted from two masks and two colours, and which material
 * ends up wearing it. Mix is tested alone against a table of floats, then the painter is driven
 * through a CreatureBuilder and read back as bytes, and finally every painted pixel of two noise
 * masks is compared with Mix. The painter writes colour and pattern choices back into the save it
 * was built from, so each save is declared before its builder and outlives it.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/app/precondition_error.h"
#include "game/creature/texture_builder.h"
#include "game/creature/upgrades_builder.h"
#include "tests/game/builder_fixture.h"

using namespace buildertest;

namespace {
const engine::Color red(1, 0, 0), yellow(1, 0.92f, 0.016f);

// Compares channel by channel, alpha included, so a failure shows which channel is off.
void ExpectColor(engine::Color actual, engine::Color expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
}

class TextureBuilderTest : public BuilderTest {
protected:
    // Declared in the fixture class, so it outlives the builders that the test bodies create on
    // top of it.
    RecordingBehaviour behaviour;
};
}  // namespace

// Blue weighs the primary colour, red the secondary, green takes opacity away; the pattern
// replaces the base where it is opaque and its opacity averages with the base's.
TEST(TextureBuilderMix, TheMaskTable) {
    struct Case {
        const char* what;
        engine::Color base, pattern, expected;
    };
    // Full green means zero opacity, so as a pattern this leaves the base alone: the first row
    // expects alpha 1, not the average 0.5.
    const engine::Color clear(0, 1, 0);
    // The half-opaque row, traced: the base gives red with alpha 1, the pattern gives yellow with
    // opacity 1 - 0.5 = 0.5. The colour is halfway between them, so green is 0.92 / 2 = 0.46, and
    // the alpha is (1 + 0.5) / 2 = 0.75.
    const Case cases[] = {
        {"pure blue is the primary colour", {0, 0, 1}, clear, {1, 0, 0, 1}},
        {"pure red is the secondary colour", {1, 0, 0}, clear, {1, 0.92f, 0.016f, 1}},
        {"an even mix blends", {0.5f, 0, 0.5f}, clear, {1, 0.46f, 0.008f, 1}},
        {"green makes it transparent", {0, 1, 0}, clear, {0, 0, 0, 0}},
        {"green with blue", {0, 1, 1}, clear, {1, 0, 0, 0}},
        {"the mask's alpha is not used", {0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 1}},
        {"an opaque pattern replaces the base", {0, 0, 1}, {1, 0, 0}, {1, 0.92f, 0.016f, 1}},
        {"a pattern over a transparent base", {0, 1, 0}, {1, 0, 0}, {1, 0.92f, 0.016f, 0.5f}},
        {"a half-opaque pattern blends", {0, 0, 1}, {1, 0.5f, 0}, {1, 0.46f, 0.008f, 0.75f}},
        {"a black mask is black and opaque", {0, 0, 0}, clear, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) ExpectColor(TextureBuilder::Mix(red, yellow, c.base, c.pattern), c.expected, 1e-6f, c.what);
}

TEST_F(TextureBuilderTest, PaintsEveryPixelAndRepaintsOnChange) {
    Stage::Cell::CreatureSave save = MakeSave(1);
    save.colors = {engine::Color32(255, 0, 0, 255), engine::Color32(255, 235, 4, 255)};
    // A base mask with one pixel of each kind, and a pattern that is clear but for one pixel.
    auto base = MakeMask(engine::Color32(0, 0, 255, 255), "Base");
    base->SetPixel32(1, 0, engine::Color32(255, 0, 0, 255));
    base->SetPixel32(2, 0, engine::Color32(0, 255, 0, 255));
    // 128 / 255 is a little over one half, so the two weights sum to slightly more than 1; that is
    // why the expected green is 235 * 0.502 = 118 and not 117.
    base->SetPixel32(3, 0, engine::Color32(128, 0, 128, 255));
    // The one-bone save draws body 0 of quality level 1, so this mask and the pattern below must
    // be in place before the builder is constructed.
    stock->qualityLevels[1].bodies[0].texture = base;
    auto pattern = MakeMask(engine::Color32(0, 255, 0, 255), "Dot");
    pattern->SetPixel32(2, 0, engine::Color32(255, 0, 0, 255));
    stock->qualityLevels[1].textures[0] = pattern;

    CreatureBuilder builder(save, *stock, behaviour);
    TextureBuilder& painter = *builder.textureBuilder;
    // A reference to the texture object, not a copy: the later reads through it see each repaint
    // only because the painter paints in place.
    const engine::Texture& result = *painter.texture;
    EXPECT_EQ(painter.pixelsLength, maskSize * maskSize);
    EXPECT_EQ(result.GetPixel32(0, 0), engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(result.GetPixel32(1, 0), engine::Color32(255, 235, 4, 255));
    // The pattern's one opaque pixel lies over a transparent base pixel.
    EXPECT_EQ(result.GetPixel32(2, 0), engine::Color32(255, 235, 4, 128));
    // 128 / 255 of each colour: the red channel saturates.
    EXPECT_EQ(result.GetPixel32(3, 0), engine::Color32(255, 118, 2, 255));
    // A pixel none of the lines above touched, which shows that the fill colour was painted beyond
    // the first row.
    EXPECT_EQ(result.GetPixel32(5, 5), engine::Color32(255, 0, 0, 255));

    // The version has to grow with a repaint, so that a holder of the texture can tell that its
    // pixels changed.
    const std::uint64_t version = result.version();
    painter.SetColor(0, engine::Color32(0, 0, 255, 255));
    EXPECT_EQ(save.colors[0], engine::Color32(0, 0, 255, 255));
    EXPECT_EQ(save.colors[1], engine::Color32(255, 235, 4, 255));
    EXPECT_EQ(result.GetPixel32(0, 0), engine::Color32(0, 0, 255, 255));
    EXPECT_GT(result.version(), version);

    painter.SetTexture(1);
    EXPECT_EQ(save.texture, 1);
    // Slot 1 of the painter's textures is the pattern and slot 0 the body's base mask, so choosing
    // a pattern swaps slot 1 only.
    EXPECT_EQ(painter.textures[1], stock->qualityLevels[1].textures[1]);
    EXPECT_EQ(result.GetPixel32(0, 0), engine::Color32(255, 235, 4, 255));
    EXPECT_EQ(painter.texture->width(), maskSize);
    // The texture must stay the same object after a pattern change, because materials refer to it
    // and are not assigned again here.
    EXPECT_EQ(painter.texture.get(), &result);

    // The pickers' ids outside the stock or the two colours are refused, and nothing changes.
    const int patterns = static_cast<int>(painter.allTextures.size());
    // Both ends are tried: -1 and the first id past the last pattern, which equals the pattern
    // count.
    for (int id : {-1, patterns}) EXPECT_THROW(painter.SetTexture(id), PreconditionError) << id;
    for (int id : {-1, 2}) EXPECT_THROW(painter.SetColor(id, engine::Color32(1, 2, 3, 255)), PreconditionError) << id;
    EXPECT_EQ(save.texture, 1);
    EXPECT_EQ(save.colors.size(), 2u);
}

TEST_F(TextureBuilderTest, TheEditorPaintsTheSharedMaterial) {
    // The scene decides the material: in the editor the painter's texture goes onto the shared
    // main body material, elsewhere onto one that belongs to the creature.
    Scene::current = SceneName::CreatureEditor;
    Stage::Cell::CreatureSave save = MakeSave(3);
    Place(save, "Fin", {0.3f, 0, 0});
    CreatureBuilder builder(save, *stock, behaviour);
    EXPECT_EQ(mainBodyMaterial->mainTexture(), builder.textureBuilder->texture);
    EXPECT_EQ(builder.Renderer()->sharedMaterial(), mainBodyMaterial);
}

TEST_F(TextureBuilderTest, ElsewhereEveryCreatureHasItsOwnMaterial) {
    Stage::Cell::CreatureSave first = MakeSave(3), second = MakeSave(3);
    Place(first, "Fin", {0.3f, 0, 0});
    second.colors[0] = engine::Color32(0, 255, 0, 255);
    // Two creatures live at once from the same stock, which is what would expose a material shared
    // between them.
    CreatureBuilder a(first, *stock, behaviour), b(second, *stock, behaviour);
    const auto& own = a.Renderer()->sharedMaterial();
    EXPECT_EQ(own->name, mainBodyMaterialName);
    EXPECT_EQ(own->mainTexture(), a.textureBuilder->texture);
    EXPECT_NE(b.Renderer()->sharedMaterial(), own);
    EXPECT_EQ(b.Renderer()->sharedMaterial()->mainTexture(), b.textureBuilder->texture);
    // The shared material must stay unpainted, or the last creature built would change the look of
    // all others drawn with it.
    EXPECT_EQ(mainBodyMaterial->mainTexture(), nullptr);
    // Both copies of the fin (drawn with the main body material) wear the creature's texture.
    ASSERT_EQ(behaviour.upgrades.size(), 1u);
    behaviour.upgrades[0]->ForEachObject([&](BuildedUpgrade::Data& data, bool) {
        EXPECT_EQ(data.transform->GetChild(0).sceneObject().GetComponent<engine::Renderer>()->sharedMaterial(), own);
    });
}

// The painter's per-pixel path is the mix itself, pixel for pixel, for any masks and colours.
TEST_F(TextureBuilderTest, EveryPaintedPixelIsTheMixOfItsMaskPixels) {
    // The fixed seed makes a failure repeatable within one build. The order in which the four
    // byte() arguments of a pixel are evaluated is up to the compiler, so the noise itself may
    // differ between compilers.
    std::mt19937 random(11);
    auto byte = [&random] { return static_cast<unsigned char>(random() & 0xff); };
    auto noise = [&](const std::string& name) {
        auto t = MakeMask(engine::Color32(0, 0, 0, 255), name);
        for (int y = 0; y < maskSize; ++y)
            for (int x = 0; x < maskSize; ++x) t->SetPixel32(x, y, engine::Color32(byte(), byte(), byte(), byte()));
        return t;
    };
    stock->qualityLevels[1].bodies[1].texture = noise("NoisyBase");
    stock->qualityLevels[1].textures[0] = noise("NoisyPattern");
    Stage::Cell::CreatureSave save = MakeSave(3);
    save.colors = {engine::Color32(byte(), byte(), byte(), 255), engine::Color32(byte(), byte(), byte(), 255)};
    CreatureBuilder builder(save, *stock, behaviour);
    const TextureBuilder& painter = *builder.textureBuilder;
    const engine::Color c0 = static_cast<engine::Color>(save.colors[0]), c1 = static_cast<engine::Color>(save.colors[1]);
    for (int y = 0; y < maskSize; ++y)
        for (int x = 0; x < maskSize; ++x) {
            // The comparison below has no tolerance, so a faster painting path must round to bytes
            // exactly as the conversion of Mix's result does.
            const engine::Color expected = TextureBuilder::Mix(c0, c1, painter.textures[0]->GetPixel(x, y), painter.textures[1]->GetPixel(x, y));
            EXPECT_EQ(painter.texture->GetPixel32(x, y), engine::Color32(expected)) << x << ", " << y;
        }
}
