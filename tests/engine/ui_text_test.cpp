/*
 * Follows text from UTF-8 bytes to drawn quads: decoding, font lookup and metrics, line layout,
 * and glyph bitmaps packed into an atlas. A label's text and overflow settings are plain fields,
 * and layout() answers for their current values without a frame in between. Drawing gives one quad
 * per visible glyph, with uv pointing at its bitmap in the atlas. An atlas that fills up while a
 * list is built is grown, and the list still comes out whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

using namespace engine;
using enginetest::UiTest;

namespace {
// The pointers refer into list.quads, so they are good only while that list lives unchanged.
std::vector<const UiQuad*> GlyphQuads(const UiDrawList& list) {
    std::vector<const UiQuad*> out;
    for (const UiQuad& q : list.quads)
        if (q.kind == UiTextureKind::Glyphs) out.push_back(&q);
    return out;
}
}  // namespace

TEST(Utf8, DecodesTextAndReplacesBrokenBytes) {
    // The literal is split because a hex escape takes every hex digit that follows, and 'd' is
    // one: it would become part of the escape before it.
    EXPECT_EQ(utf8::Decode("B\xC5\x82\xC4\x85" "d"), (std::u32string{U'B', U'ł', U'ą', U'd'}));
    EXPECT_EQ(utf8::Length("Błąd"), 4u);
    EXPECT_EQ(utf8::ByteOffset("Błąd", 2), 3u);
    EXPECT_EQ(utf8::Encode(U"Błąd €"), "Błąd €");
    // A cut sequence, a stray continuation byte and an overlong '/' each become one U+FFFD.
    EXPECT_EQ(utf8::Decode("a\xC5"), (std::u32string{U'a', utf8::replacementCharacter}));
    EXPECT_EQ(utf8::Decode("\x80z"), (std::u32string{utf8::replacementCharacter, U'z'}));
    // 0xC0 cannot begin a valid sequence, so it is replaced on its own, and 0xAF is then a stray
    // continuation byte: two replacements in all.
    EXPECT_EQ(utf8::Decode("\xC0\xAF"), (std::u32string{utf8::replacementCharacter, utf8::replacementCharacter}));
}

TEST(FontTest, DejaVuSansIsFoundThroughFontconfigAndHasPolishLetters) {
    EXPECT_NE(Font::FindFile("DejaVu Sans", Font::Style::Normal).find("DejaVuSans"), std::string::npos);
    // Fontconfig offers its nearest match for an unknown family, so an empty path means that no
    // substitute is accepted.
    EXPECT_EQ(Font::FindFile("No Such Family Anywhere", Font::Style::Normal), "");
    auto font = Font::Default();
    ASSERT_TRUE(font);
    // Index 0 is the font's missing-glyph entry, so a non-zero index shows that the letter is
    // there.
    for (char32_t c : std::u32string(U"Błąd ŻÓŁW"))
        EXPECT_NE(font->GlyphIndex(c), 0) << static_cast<int>(c);
    EXPECT_GT(font->Ascent(32), 0);
    EXPECT_LT(font->Descent(32), 0);
    EXPECT_NEAR(font->Advance(font->GlyphIndex(U'W'), 64), 2 * font->Advance(font->GlyphIndex(U'W'), 32), 1e-3f);
}

TEST_F(UiTest, PolishTextIsDrawnGlyphByGlyph) {
    Text& label = DefaultControls::CreateText(root(), "Błąd", 40, {400, 60});
    label.color = Color(1, 0, 0, 1);
    engine.Step();
    auto glyphs = GlyphQuads(Draw());
    ASSERT_EQ(glyphs.size(), 4u);
    for (const UiQuad* q : glyphs) {
        EXPECT_EQ(q->color, label.color);
        EXPECT_GT(q->position[2].x, q->position[0].x);
    }
    // Left to right, and the ogonek of 'ą' reaches below the baseline under 'd''s foot.
    EXPECT_LT(glyphs[0]->position[0].x, glyphs[1]->position[0].x);
    EXPECT_LT(glyphs[2]->position[0].y, glyphs[3]->position[0].y);
    // The atlas holds real coverage where the glyph quads sample.
    const GlyphAtlas& atlas = *Draw().glyphAtlas;
    const UiQuad& b = *glyphs[0];
    // uv are fractions of the atlas; multiplied by its size they give the texel box of the 'B'.
    int x0 = static_cast<int>(b.uv[0].x * atlas.width()), x1 = static_cast<int>(b.uv[2].x * atlas.width());
    int y0 = static_cast<int>(b.uv[0].y * atlas.height()), y1 = static_cast<int>(b.uv[2].y * atlas.height());
    int covered = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) covered += atlas.pixels()[static_cast<std::size_t>(y * atlas.width() + x)] > 128;
    EXPECT_GT(covered, (x1 - x0) * (y1 - y0) / 4) << "a 'B' covers much of its box";
}

TEST_F(UiTest, WrapsAtSpacesBreaksLongWordsAndAligns) {
    Text& label = DefaultControls::CreateText(root(), "one two three four five six", 32, {200, 400});
    label.alignment = TextAnchor::UpperCenter;
    const TextLayout& layout = label.layout();
    ASSERT_GE(layout.lines().size(), 2u);
    const Rect r = label.rectTransform().rect();
    for (const auto& line : layout.lines()) {
        EXPECT_LE(line.width, r.width + 1e-3f);
        EXPECT_NEAR(line.x + line.width * 0.5f, r.center().x, 1e-3f) << "centred";
        // No line starts with the space it broke at.
        EXPECT_NE(layout.chars()[static_cast<std::size_t>(line.firstChar)].codepoint, U' ');
    }
    EXPECT_NEAR(layout.lines()[0].baseline, r.yMax() - layout.ascent(), 1e-3f) << "first line at the top";

    label.text = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz";
    EXPECT_GE(label.layout().lines().size(), 3u) << "a word wider than the line is broken between letters";

    label.text = "first\nsecond";
    // Overflow turns off wrapping, so the newline alone makes the two lines.
    label.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    ASSERT_EQ(label.layout().lines().size(), 2u);
    EXPECT_NEAR(label.layout().lines()[0].baseline - label.layout().lines()[1].baseline, label.layout().lineHeight(), 1e-3f);
    EXPECT_GT(label.preferredWidth(), 0);
}

TEST_F(UiTest, TruncatesLinesThatDoNotFit) {
    Text& label = DefaultControls::CreateText(root(), "a\nb\nc\nd", 32, {200, 80});
    const float lineHeight = label.layout().lineHeight();
    ASSERT_GT(lineHeight, 30);
    EXPECT_EQ(label.layout().lines().size(), 2u) << "80 units hold two lines of about 37";
    // The preferred height counts all four lines, cut off or not: one line from ascent to descent
    // plus three steps between baselines.
    EXPECT_NEAR(label.preferredHeight(), label.layout().ascent() - label.layout().descent() + 3 * lineHeight, 1e-3f);
    label.rectTransform().SetSizeDelta({200, 10});
    EXPECT_EQ(label.layout().lines().size(), 1u) << "the first line always shows";
    label.verticalOverflow = Text::VerticalOverflow::Overflow;
    EXPECT_EQ(label.layout().lines().size(), 4u);
}

TEST_F(UiTest, GlyphsAreRasterisedAtTheirScreenSize) {
    // The same label on a canvas at scale 1 and at scale 2: twice the bitmap, one texel per pixel.
    Text& label = DefaultControls::CreateText(root(), "H", 30, {200, 60});
    auto glyphHeightAt = [&](int width, int height) {
        Screen::Set(width, height, 96);
        engine.Step();
        auto glyphs = GlyphQuads(Draw());
        EXPECT_EQ(glyphs.size(), 1u);
        // An ASSERT returns without a value, which a lambda returning a float cannot do, so at()
        // throws here rather than read past an empty list.
        const UiQuad& q = *glyphs.at(0);
        float pixels = q.position[1].y - q.position[0].y;
        float texels = (q.uv[1].y - q.uv[0].y) * static_cast<float>(Draw().glyphAtlas->height());
        EXPECT_NEAR(pixels, texels, 1e-2f) << "one texel per screen pixel";
        EXPECT_FLOAT_EQ(q.position[0].x, std::round(q.position[0].x)) << "on whole pixels";
        EXPECT_FLOAT_EQ(q.position[0].y, std::round(q.position[0].y));
        return pixels;
    };
    float small = glyphHeightAt(1920, 1080);
    float large = glyphHeightAt(3840, 2160);
    EXPECT_GT(small, 15);
    // The canvas scale doubles with the screen, but each bitmap is a whole number of pixels high,
    // so the heights may miss an exact factor of two slightly.
    EXPECT_NEAR(large, 2 * small, 2.0f);
    (void)label;
}

TEST(GlyphAtlasTest, PacksGlyphsAndReportsWhenFull) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    GlyphAtlas atlas(64);
    const std::uint64_t before = atlas.version();
    const GlyphAtlas::Glyph* a = atlas.Find(*font, font->GlyphIndex(U'A'), 20);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(atlas.version(), before);
    EXPECT_EQ(atlas.Find(*font, font->GlyphIndex(U'A'), 20), a) << "found again, not rasterised twice";
    const GlyphAtlas::Glyph* space = atlas.Find(*font, font->GlyphIndex(U' '), 20);
    ASSERT_NE(space, nullptr);
    // A space has an entry without a bitmap, which is different from the null of a glyph that
    // found no room.
    EXPECT_TRUE(space->empty());

    int added = 0;
    for (char32_t c = U'B'; c <= U'Z' && !atlas.full(); ++c)
        if (atlas.Find(*font, font->GlyphIndex(c), 20)) ++added;
    EXPECT_TRUE(atlas.full()) << "a 64 × 64 atlas cannot hold 25 glyphs of 20 pixels";
    EXPECT_GT(added, 2);
    // Resetting with growth doubles the side from 64 to 128 and drops every glyph, so entries
    // found earlier are not used below.
    atlas.Reset(true);
    EXPECT_EQ(atlas.width(), 128);
    EXPECT_FALSE(atlas.full());
    EXPECT_EQ(atlas.glyphCount(), 0u);
}

TEST_F(UiTest, AFullAtlasIsStartedAfreshAndGrownWithoutLosingGlyphs) {
    DefaultControls::CreateText(root(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 24, {1800, 60});
    GlyphAtlas small(64);
    UiDrawList list;
    // No frame is stepped here, so the layout has to be brought up to date before the list is
    // built.
    UiSystem::UpdateLayout();
    UiSystem::BuildDrawList(list, small);
    // Exactly one quad per letter: any made before the atlas grew must be replaced, not kept
    // beside the new ones, as their uv belong to the smaller atlas.
    EXPECT_EQ(GlyphQuads(list).size(), 26u);
    EXPECT_GT(small.width(), 64);
    EXPECT_FALSE(small.full());
    EXPECT_EQ(list.glyphAtlas, &small);
}
