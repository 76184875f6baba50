/*
 * Build measures every character, splits the text into spans, then places the lines that are kept.
 * The caret methods read the stored result, so they reflect the last Build and not later changes
 * to the text. Character indices count code points and match the input text one to one, breaks and
 * hidden characters included.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"

namespace engine {

namespace {
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }
}  // namespace

void TextLayout::Build(std::u32string_view text, const Settings& s, Rect rect) {
    chars_.assign(text.size(), Char{});
    lines_.clear();
    rect_ = rect;
    alignment_ = s.alignment;
    contentSize_ = Vector2::zero;
    // Without a font there are no lines, and every character keeps line -1.
    if (!s.font) {
        lineHeight_ = ascent_ = descent_ = 0;
        return;
    }
    const Font& font = *s.font;
    ascent_ = font.Ascent(s.fontSize);
    descent_ = font.Descent(s.fontSize);
    lineHeight_ = font.LineHeight(s.fontSize) * s.lineSpacing;

    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        Char& c = chars_[static_cast<std::size_t>(i)];
        c.codepoint = text[static_cast<std::size_t>(i)];
        // A tab borrows the space's glyph and so gets its advance; a line break takes no width.
        c.glyph = c.codepoint == U'\n' ? 0 : font.GlyphIndex(c.codepoint == U'\t' ? U' ' : c.codepoint);
        c.advance = c.codepoint == U'\n' ? 0 : font.Advance(c.glyph, s.fontSize);
    }
    // Kerning is folded into the left character's advance, so later passes only need to sum
    // advances. Pairs with a line break are skipped because they never stand side by side.
    for (int i = 0; i + 1 < n; ++i) {
        Char& c = chars_[static_cast<std::size_t>(i)];
        const Char& next = chars_[static_cast<std::size_t>(i + 1)];
        if (c.codepoint != U'\n' && next.codepoint != U'\n') c.advance += font.Kerning(c.glyph, next.glyph, s.fontSize);
    }

    // Break into lines.
    const float maxWidth = rect.width + 1e-3f;
    // A line shows [first, end) and the following line starts at `next`; the two differ by one
    // when a space or '\n' is consumed by the break.
    struct Span { int first, end, next; };
    std::vector<Span> spans;
    int start = 0;
    while (true) {
        float x = 0;
        int lastSpace = -1;
        int j = start;
        bool broke = false;
        for (; j < n; ++j) {
            char32_t c = chars_[static_cast<std::size_t>(j)].codepoint;
            if (c == U'\n') {
                spans.push_back({start, j, j + 1});
                broke = true;
                break;
            }
            float a = chars_[static_cast<std::size_t>(j)].advance;
            // Requiring j > start puts at least one character on a line, so the loop advances even
            // in a rectangle of zero width. Spaces may overhang the edge. With advances of 10 and
            // a width of 40, "ab cd" overflows at 'd' (50 > 40) and gives the span {0, 2, 3}; the
            // next line starts at 'c'.
            if (s.wrap && j > start && !IsSpace(c) && x + a > maxWidth) {
                if (lastSpace >= start) spans.push_back({start, lastSpace, lastSpace + 1});
                else spans.push_back({start, j, j});
                broke = true;
                break;
            }
            if (IsSpace(c)) lastSpace = j;
            x += a;
        }
        if (!broke) {
            // An empty text, or one ending in '\n', arrives here with start equal to n and gets an
            // empty line of its own.
            spans.push_back({start, n, n});
            break;
        }
        start = spans.back().next;
        if (start > n) break;
    }

    // Lines that fit vertically (at least the first).
    std::size_t kept = spans.size();
    const float blockOf1 = ascent_ - descent_;
    // The first line takes ascent minus descent and each further one adds lineHeight_: with ascent
    // 24, descent -8 and line height 40, three lines need 32 + 80 = 112. In a rectangle 80 high,
    // truncation keeps two of them (72).
    contentSize_.y = blockOf1 + lineHeight_ * static_cast<float>(spans.size() - 1);
    if (s.truncate) {
        kept = 1;
        while (kept < spans.size() && blockOf1 + lineHeight_ * static_cast<float>(kept) <= rect.height + 1e-3f) ++kept;
    }
    const float blockHeight = blockOf1 + lineHeight_ * static_cast<float>(kept - 1);
    // A block 72 high in a rectangle of 100, aligned to the middle, starts 14 below the top edge.
    // A block taller than the rectangle gives a negative offset and spills over evenly.
    const float top = rect.yMax() - (rect.height - blockHeight) * VerticalFractionFromTop(s.alignment);
    const float hFraction = HorizontalFraction(s.alignment);

    for (std::size_t l = 0; l < spans.size(); ++l) {
        const Span& span = spans[l];
        float width = 0, trailing = 0;
        for (int j = span.first; j < span.end; ++j) {
            const Char& c = chars_[static_cast<std::size_t>(j)];
            width += c.advance;
            // Any visible character resets the sum, so only the run of spaces at the end of the
            // line is left out of its width.
            trailing = IsSpace(c.codepoint) ? trailing + c.advance : 0;
        }
        // Measured before the check on `kept`, so truncated lines count too.
        contentSize_.x = std::max(contentSize_.x, width - trailing);
        if (l >= kept) continue;
        Line line;
        line.firstChar = span.first;
        line.endChar = span.end;
        line.width = width - trailing;
        line.x = rect.xMin() + (rect.width - line.width) * hFraction;
        line.baseline = top - ascent_ - lineHeight_ * static_cast<float>(l);
        float pen = line.x;
        // Goes on to `next` so that the consumed space or '\n' also gets a line and a position, at
        // the line's end.
        for (int j = span.first; j < span.next && j < n; ++j) {
            Char& c = chars_[static_cast<std::size_t>(j)];
            c.x = pen;
            c.line = static_cast<int>(lines_.size());
            if (j < span.end) pen += c.advance;
        }
        lines_.push_back(line);
    }
}

Vector2 TextLayout::CaretPosition(int index) const {
    if (lines_.empty()) {
        // An empty text: the caret stands where the first line would start.
        const float blockHeight = ascent_ - descent_;
        float top = rect_.yMax() - (rect_.height - blockHeight) * VerticalFractionFromTop(alignment_);
        return {rect_.xMin() + rect_.width * HorizontalFraction(alignment_), top - ascent_};
    }
    index = std::clamp(index, 0, static_cast<int>(chars_.size()));
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        bool last = l + 1 == lines_.size();
        // An index equal to the next line's first character belongs to that next line. The last
        // line also takes the indices hidden by truncation, which the clamp below moves to its
        // end.
        int nextFirst = last ? static_cast<int>(chars_.size()) + 1 : lines_[l + 1].firstChar;
        if (index < nextFirst || last) {
            int i = std::clamp(index, line.firstChar, line.endChar);
            float x = line.x;
            for (int j = line.firstChar; j < i; ++j) x += chars_[static_cast<std::size_t>(j)].advance;
            return {x, line.baseline};
        }
    }
    return {lines_.back().x, lines_.back().baseline};
}

int TextLayout::IndexAt(Vector2 point) const {
    if (lines_.empty()) return 0;
    // The line whose band (ascent above, the rest of the line height below) is nearest.
    std::size_t best = 0;
    float bestDistance = INFINITY;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        // With ascent 24 and descent -8 the middle lies 8 above the baseline. On a tie the upper
        // line wins, since only a smaller distance replaces it.
        float middle = lines_[l].baseline + (ascent_ + descent_) * 0.5f;
        float d = std::fabs(point.y - middle);
        if (d < bestDistance) {
            bestDistance = d;
            best = l;
        }
    }
    const Line& line = lines_[best];
    float x = line.x;
    for (int j = line.firstChar; j < line.endChar; ++j) {
        float a = chars_[static_cast<std::size_t>(j)].advance;
        // The left half of a character selects the boundary before it, the right half the one
        // after it.
        if (point.x < x + a * 0.5f) return j;
        x += a;
    }
    return line.endChar;
}

}  // namespace engine
