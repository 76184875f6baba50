/*
 * Turns a label's text into glyph quads: Populate takes the cached layout, asks the atlas for each
 * visible glyph at its on-screen size and emits one quad per glyph in the element's own units. The
 * layout is rebuilt lazily whenever the inputs recorded in its key differ from the current ones,
 * so the public fields can be set directly without telling anyone.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/utf8.h"

namespace engine {

const Font* Text::ResolvedFont() const {
    if (font) return font.get();
    return Font::Default(fontStyle).get();
}

Text::LayoutKey Text::CurrentKey() const {
    LayoutKey key;
    key.text = text;
    key.font = ResolvedFont();
    key.fontSize = fontSize;
    key.lineSpacing = lineSpacing;
    key.alignment = alignment;
    key.horizontal = horizontalOverflow;
    key.vertical = verticalOverflow;
    if (const auto* rt = GetComponent<RectTransform>()) key.rect = rt->rect();
    return key;
}

const TextLayout& Text::layout() const {
    LayoutKey key = CurrentKey();
    // Every input of Build must be part of the key, or a change to it would leave a stale layout.
    if (!layoutValid_ || !(key == layoutKey_)) {
        TextLayout::Settings settings;
        settings.font = key.font;
        settings.fontSize = fontSize;
        settings.alignment = alignment;
        settings.wrap = horizontalOverflow == HorizontalOverflow::Wrap;
        settings.truncate = verticalOverflow == VerticalOverflow::Truncate;
        settings.lineSpacing = lineSpacing;
        layout_.Build(utf8::Decode(text), settings, key.rect);
        layoutKey_ = std::move(key);
        layoutValid_ = true;
    }
    return layout_;
}

float Text::preferredWidth() const {
    // Uses a temporary layout, so the cached one stays valid; without wrapping, the empty
    // rectangle has no effect on the width.
    TextLayout unwrapped;
    TextLayout::Settings settings;
    settings.font = ResolvedFont();
    settings.fontSize = fontSize;
    settings.wrap = false;
    settings.truncate = false;
    settings.lineSpacing = lineSpacing;
    unwrapped.Build(utf8::Decode(text), settings, Rect());
    return unwrapped.contentSize().x;
}

float Text::preferredHeight() const { return layout().contentSize().y; }

void Text::Populate(std::vector<UiLocalQuad>& out, const UiPopulateContext& context) {
    const Font* f = ResolvedFont();
    if (!f || text.empty() || !context.atlas) return;
    const TextLayout& l = layout();
    // A font size of 32 at 1.5 pixels per unit gives 48-pixel glyphs, and `unit` is then 32 / 48,
    // about 0.667.
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(fontSize * context.pixelsPerUnit)), 1, GlyphAtlas::maxPixelSize);
    // Units of this element's space per bitmap pixel.
    const float unit = fontSize / static_cast<float>(pixelSize);
    const Color c = TintedColor();
    for (const TextLayout::Char& ch : l.chars()) {
        // Characters on truncated lines have line -1, which must not be used as an index below.
        if (ch.line < 0 || ch.codepoint == U'\n' || ch.codepoint == U' ' || ch.codepoint == U'\t') continue;
        const GlyphAtlas::Glyph* g = context.atlas->Find(*f, ch.glyph, pixelSize);
        if (!g || g->empty()) continue;
        const float baseline = l.lines()[static_cast<std::size_t>(ch.line)].baseline;
        UiLocalQuad q;
        q.rect = {ch.x + g->left * unit, baseline + (g->top - g->height) * unit, g->width * unit, g->height * unit};
        q.uv = g->uv;
        q.color = c;
        q.kind = UiTextureKind::Glyphs;
        q.snapToPixels = true;
        out.push_back(q);
    }
}

}  // namespace engine
