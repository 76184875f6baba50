#pragma once
// TextLayout: lines and character positions of a text inside a rectangle: wrapping at spaces
// (a word longer than the line is broken between letters), forced breaks at '\n', horizontal
// and vertical alignment, and vertical truncation to the lines that fit (the first line is
// always kept). Positions are in the rectangle's space, y up, with every line's baseline.

#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class Font;

class TextLayout {
public:
    struct Settings {
        const Font* font = nullptr;
        float fontSize = 32;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        bool truncate = true;  // drop lines that do not fit vertically
        float lineSpacing = 1.0f;
    };
    struct Char {
        char32_t codepoint = 0;
        int glyph = 0;
        float x = 0;        // left edge of its advance, in the rectangle's space
        float advance = 0;  // including kerning with the next character
        int line = -1;      // -1 when the character is not shown (a truncated line)
    };
    struct Line {
        int firstChar = 0;
        int endChar = 0;  // one past its last character (a break character is not part of it)
        float x = 0;      // left edge of the line
        float width = 0;  // without trailing spaces
        float baseline = 0;
    };

    void Build(std::u32string_view text, const Settings& settings, Rect rect);

    const std::vector<Char>& chars() const { return chars_; }
    const std::vector<Line>& lines() const { return lines_; }
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    // The widest line and the height of all lines (truncated ones included).
    Vector2 contentSize() const { return contentSize_; }

    // --- caret ---
    // Where a caret before character `index` (0..count) stands: x and the line's baseline.
    Vector2 CaretPosition(int index) const;
    // The character boundary nearest to a point.
    int IndexAt(Vector2 point) const;

private:
    std::vector<Char> chars_;
    std::vector<Line> lines_;
    float lineHeight_ = 0, ascent_ = 0, descent_ = 0;
    Vector2 contentSize_;
    Rect rect_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
