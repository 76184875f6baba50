/*
 * Loads TrueType files, finds them through fontconfig, and answers metric and glyph queries by
 * scaling stb_truetype's font units to an em size. Default takes a path from FindFile, or failing
 * that a fixed one, passes it to Load and keeps the result for later calls. Load is where fonts
 * are constructed, and each one owns the file bytes that its Face points into, so the two must
 * live and die together. Advance, Kerning and Rasterize take the glyph indices that GlyphIndex
 * returns.
 */
#include "engine/ui/font.h"

#include <fontconfig/fontconfig.h>
#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/log.h"

namespace engine {

// The vertical metrics are in unscaled font units; multiply them by Scale before use.
struct Font::Face {
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {
// Counts up and is not given back when a font is destroyed, so a font loaded later gets a
// different id.
int nextFontId = 1;

// Where Debian's fonts-dejavu-core puts the faces, for machines whose fontconfig is not set up.
const char* FallbackPath(Font::Style style) {
    return style == Font::Style::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                      : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
}  // namespace

Font::Font(std::string path, std::vector<unsigned char> data, std::unique_ptr<Face> face)
    : path_(std::move(path)), data_(std::move(data)), face_(std::move(face)), id_(nextFontId++) {}

// Defined here because unique_ptr needs the complete Face type to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (data.empty()) return nullptr;
    auto face = std::make_unique<Face>();
    int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    // A negative offset means the bytes are not recognised as a font. Index 0 above picks the
    // first face when the file is a collection.
    if (offset < 0 || !stbtt_InitFont(&face->info, data.data(), offset)) return nullptr;
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<Font> font(new Font(path, std::move(data), std::move(face)));
    // stb_truetype keeps a pointer into the data: point it at the bytes the font now owns.
    stbtt_InitFont(&font->face_->info, font->data_.data(), offset);
    return font;
}

std::string Font::FindFile(const std::string& family, Style style) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // Builds a separate configuration for this call, released at the end. That is slow work, which
    // Default avoids repeating through its cache.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, style == Style::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch, which expects a pattern already completed
    // by them.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* matchedFamily = nullptr;
        FcChar8* file = nullptr;
        // fontconfig always answers with something; only the family asked for will do.
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            family == reinterpret_cast<const char*>(matchedFamily) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            found = reinterpret_cast<const char*>(file);
        // The matched strings belong to this pattern, so the path is copied into `found` before it
        // is destroyed.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

std::shared_ptr<Font> Font::Default(Style style) {
    static std::shared_ptr<Font> cache[2];
    static bool tried[2] = {false, false};
    int slot = style == Style::Bold ? 1 : 0;
    if (!tried[slot]) {
        // Set before the attempt, so a failed search is logged once per style and later calls
        // return null at once.
        tried[slot] = true;
        std::string path = FindFile("DejaVu Sans", style);
        // FindFile also returns empty when fontconfig offers a substitute family, so the fixed
        // path is tried then too.
        if (path.empty() && std::filesystem::exists(FallbackPath(style))) path = FallbackPath(style);
        if (!path.empty()) cache[slot] = Load(path);
        if (!cache[slot]) Log::Error("Font: DejaVu Sans was not found (install fonts-dejavu-core); text will not show");
    }
    return cache[slot];
}

// With 2048 units per em and a size of 16 the factor is 1/128, so an advance of 1024 units becomes
// 8.
float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&face_->info, size); }

float Font::Ascent(float size) const { return face_->ascent * Scale(size); }
float Font::Descent(float size) const { return face_->descent * Scale(size); }
float Font::LineHeight(float size) const {
    // Descent is negative, so subtracting it adds its depth: 1900 - (-500) + 0 gives 2400 units.
    return (face_->ascent - face_->descent + face_->lineGap) * Scale(size);
}

int Font::GlyphIndex(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    int glyph = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
    // Missing glyphs are remembered as 0 too, so they are looked up once.
    glyphs_.emplace(codepoint, glyph);
    return glyph;
}

float Font::Advance(int glyph, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
    return advance * Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
    return stbtt_GetGlyphKernAdvance(&face_->info, left, right) * Scale(size);
}

Font::Bitmap Font::Rasterize(int glyph, int pixelSize) const {
    Bitmap bitmap;
    float scale = Scale(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    bitmap.width = std::max(0, x1 - x0);
    bitmap.height = std::max(0, y1 - y0);
    bitmap.left = x0;
    // stb_truetype's box has y pointing down, so a top edge at -12 is 12 pixels above the
    // baseline.
    bitmap.top = -y0;
    // Glyphs without an outline, such as a space, have an empty box and return no pixels.
    if (bitmap.width == 0 || bitmap.height == 0) return bitmap;
    bitmap.pixels.assign(static_cast<std::size_t>(bitmap.width * bitmap.height), 0);
    // The stride equals the width: rows have no gaps, which GlyphAtlas::Find relies on when it
    // copies them.
    stbtt_MakeGlyphBitmap(&face_->info, bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.width, scale,
                          scale, glyph);
    return bitmap;
}

}  // namespace engine
