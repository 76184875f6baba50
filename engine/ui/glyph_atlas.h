#pragma once
// GlyphAtlas: one alpha bitmap that holds every glyph the user interface draws, each at the
// pixel size it is shown at, so text is crisp at every scale. Glyphs are packed on shelves
// as they are first asked for. When the bitmap is full the frame's text is drawn again after
// Reset (which may grow it); the renderer uploads the bitmap whenever `version` changes.
//
// The bitmap's first row is its bottom row; texture coordinates have their origin at the
// lower-left.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class Font;

class GlyphAtlas {
public:
    static constexpr int initialSize = 1024;
    static constexpr int maxSize = 4096;
    static constexpr int maxPixelSize = 256;  // larger text is drawn from bitmaps of this size

    struct Glyph {
        Rect uv;             // where it lies in the atlas
        int width = 0, height = 0;  // pixels
        int left = 0, top = 0;      // its top-left pixel relative to the pen on the baseline
        bool empty() const { return width == 0 || height == 0; }
    };

    explicit GlyphAtlas(int size = initialSize);
    // The atlas the user interface shares.
    static GlyphAtlas& Shared();

    // The glyph at that pixel size, rasterised on first use; null when there is no room left
    // (and `full()` turns true until the next Reset).
    const Glyph* Find(const Font& font, int glyph, int pixelSize);

    int width() const { return size_; }
    int height() const { return size_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint64_t version() const { return version_; }
    bool full() const { return full_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

    // Forgets every glyph; with `grow` the bitmap doubles (up to maxSize).
    void Reset(bool grow);

private:
    static constexpr int padding = 1;

    int size_;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int shelfX_ = padding, shelfY_ = padding, shelfHeight_ = 0;
    std::uint64_t version_ = 1;
    bool full_ = false;
};

}  // namespace engine
