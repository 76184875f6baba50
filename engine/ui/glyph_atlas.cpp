/*
 * Packs glyph bitmaps into one square alpha buffer and remembers where each one lies. Find returns
 * a stored entry or rasterises the glyph onto the current shelf, filling shelves left to right and
 * stacking them upwards. The pointers it returns refer to map entries, so they hold until Reset
 * clears the map.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/ui/font.h"

namespace engine {

GlyphAtlas::GlyphAtlas(int size) : size_(size), pixels_(static_cast<std::size_t>(size) * size, 0) {}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(const Font& font, int glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, maxPixelSize);
    // Font id from bit 48, pixel size from bit 32, glyph index below. The clamp above keeps the
    // size within its 16 bits.
    std::uint64_t key = (static_cast<std::uint64_t>(font.id()) << 48) |
                        (static_cast<std::uint64_t>(pixelSize) << 32) | static_cast<std::uint32_t>(glyph);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    Font::Bitmap bitmap = font.Rasterize(glyph, pixelSize);
    Glyph entry;
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    entry.left = bitmap.left;
    entry.top = bitmap.top;
    // Blank glyphs are stored without taking space or changing the version.
    if (!entry.empty()) {
        // With a size of 1024, a glyph 30 wide at x 1000 would need 1031, so it opens a new shelf.
        if (shelfX_ + bitmap.width + padding > size_) {
            shelfX_ = padding;
            shelfY_ += shelfHeight_ + padding;
            shelfHeight_ = 0;
        }
        // The width test catches a glyph too wide for even a fresh shelf. Nothing is stored on
        // failure, so the glyph can be tried again after Reset.
        if (bitmap.width + 2 * padding > size_ || shelfY_ + bitmap.height + padding > size_) {
            full_ = true;
            return nullptr;
        }
        // Rows go in bottom first.
        for (int row = 0; row < bitmap.height; ++row) {
            const std::uint8_t* src = bitmap.pixels.data() + static_cast<std::size_t>(row) * bitmap.width;
            std::size_t y = static_cast<std::size_t>(shelfY_ + bitmap.height - 1 - row);
            std::memcpy(pixels_.data() + y * size_ + shelfX_, src, static_cast<std::size_t>(bitmap.width));
        }
        float s = static_cast<float>(size_);
        entry.uv = {shelfX_ / s, shelfY_ / s, bitmap.width / s, bitmap.height / s};
        shelfX_ += bitmap.width + padding;
        shelfHeight_ = std::max(shelfHeight_, bitmap.height);
        ++version_;
    }
    return &glyphs_.emplace(key, entry).first->second;
}

void GlyphAtlas::Reset(bool grow) {
    if (grow && size_ < maxSize) size_ *= 2;
    pixels_.assign(static_cast<std::size_t>(size_) * size_, 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = padding;
    shelfHeight_ = 0;
    full_ = false;
    ++version_;
}

}  // namespace engine
