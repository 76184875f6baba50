#pragma once
// Font: a TrueType face read with stb_truetype. Sizes are em sizes in the caller's units
// (a label's font size in canvas units); bitmaps are rasterised at a whole pixel size.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Font {
public:
    enum class Style { Normal, Bold };

    // A glyph rasterised as an alpha bitmap, rows from the top. `left` and `top` place its
    // top-left pixel relative to the pen on the baseline (x right, y up).
    struct Bitmap {
        int width = 0, height = 0;
        int left = 0, top = 0;
        std::vector<std::uint8_t> pixels;
    };

    // DejaVu Sans, found through fontconfig; null (with an error in the log) when it is missing.
    static std::shared_ptr<Font> Default(Style style = Style::Normal);
    // Null when the file cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The file fontconfig gives for a family and style; empty when it has no such family.
    static std::string FindFile(const std::string& family, Style style);

    Font(const Font&) = delete;
    ~Font();

    const std::string& path() const { return path_; }
    // Distinguishes fonts in the glyph atlas.
    int id() const { return id_; }

    // --- metrics at an em size ---
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineHeight(float size) const;  // ascent − descent + line gap

    // --- glyphs ---
    // 0 (the missing-glyph box) for code points the font lacks.
    int GlyphIndex(char32_t codepoint) const;
    float Advance(int glyph, float size) const;
    float Kerning(int left, int right, float size) const;
    Bitmap Rasterize(int glyph, int pixelSize) const;

private:
    struct Face;
    Font(std::string path, std::vector<unsigned char> data, std::unique_ptr<Face> face);
    float Scale(float size) const;

    std::string path_;
    std::vector<unsigned char> data_;
    std::unique_ptr<Face> face_;
    int id_;
    mutable std::unordered_map<char32_t, int> glyphs_;
};

}  // namespace engine
