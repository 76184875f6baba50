#pragma once
// Text: a label. Its text is UTF-8 ("Żółw" shows as typed); it is laid out in its rectangle
// with the font size in canvas units, wrapped or overflowing horizontally, truncated or
// overflowing vertically, and aligned by `alignment`. Glyphs are rasterised at the size they
// cover on the screen, so a label stays crisp however its canvas is scaled.

#include <memory>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT(Text)
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    std::string text;
    std::shared_ptr<Font> font;  // none: DejaVu Sans in `fontStyle`
    Font::Style fontStyle = Font::Style::Normal;
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1.0f;

    // The font in use (the default one when `font` is empty).
    const Font* ResolvedFont() const;
    // The layout of the current text in the current rectangle.
    const TextLayout& layout() const;
    // The size the text needs: its widest line without wrapping, and the height of its lines
    // wrapped at the current width.
    float preferredWidth() const;
    float preferredHeight() const;

    void Populate(std::vector<UiLocalQuad>& out, const UiPopulateContext& context) override;

private:
    struct LayoutKey {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0, lineSpacing = 0;
        TextAnchor alignment{};
        HorizontalOverflow horizontal{};
        VerticalOverflow vertical{};
        Rect rect;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey CurrentKey() const;

    mutable TextLayout layout_;
    mutable LayoutKey layoutKey_;
    mutable bool layoutValid_ = false;
};

}  // namespace engine
