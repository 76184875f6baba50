/*
 * Turns UTF-8 label text into antialiased pixels on an RgbaImage. The LabelFont constructor asks
 * fontconfig for a font file, loads it whole into memory and fixes the scale and ascent that later
 * calls read. Width and Draw then walk the text in the same way, code point by code point with
 * kerning, so a measured width matches the pen's travel when drawn. A missing or unreadable font
 * surfaces as a ContactSheetError from the constructor.
 */
#include "content/contact_sheet_text.h"

#include <fontconfig/fontconfig.h>
#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace content {

namespace {

std::string FindFont(bool bold) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) throw ContactSheetError("fontconfig could not load its configuration");
    // This is a preference, not a demand: fontconfig substitutes its closest match when the family
    // is not installed.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The string belongs to the match pattern, so it is copied before that pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (file.empty()) throw ContactSheetError("no font found for the contact sheet's labels");
    return file;
}

// Decodes one UTF-8 code point and advances `i`.
int NextCodepoint(std::string_view text, std::size_t& i) {
    const auto c = static_cast<unsigned char>(text[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : (c >= 0xE0 ? 2 : 1);
    // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1, C3 & 1F gives 3, and (3
    // << 6) | 29 hex gives 233, é.
    int cp = c & (0x3F >> extra);
    while (extra-- > 0 && i < text.size()) cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return cp;
}

}  // namespace

struct LabelFont::Impl {
    // stb_truetype reads glyphs straight from these bytes through info, so they must stay
    // unchanged for as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1;
    int ascent = 0;
};

LabelFont::LabelFont(float pixelHeight, bool bold) : impl_(std::make_unique<Impl>()), pixelHeight_(pixelHeight) {
    const std::string file = FindFont(bold);
    std::ifstream in(file, std::ios::binary);
    impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (impl_->data.empty() || !stbtt_InitFont(&impl_->info, impl_->data.data(), stbtt_GetFontOffsetForIndex(impl_->data.data(), 0)))
        throw ContactSheetError("cannot read font '" + file + "'");
    impl_->scale = stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    impl_->ascent = static_cast<int>(std::lround(static_cast<float>(ascent) * impl_->scale));
}

LabelFont::~LabelFont() = default;

int LabelFont::Width(std::string_view text) const {
    float x = 0;
    int previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const int cp = NextCodepoint(text, i);
        if (previous) x += impl_->scale * static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, previous, cp));
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, cp, &advance, &bearing);
        x += impl_->scale * static_cast<float>(advance);
        previous = cp;
    }
    // Rounds up so that a fractional advance still counts as a whole pixel.
    return static_cast<int>(std::ceil(x));
}

void LabelFont::Draw(RgbaImage& image, int left, int top, std::string_view text, engine::Color color) const {
    // The pen stays fractional and is rounded per glyph, so rounding errors do not build up along
    // the line.
    float x = static_cast<float>(left);
    const int baseline = top + impl_->ascent;
    int previous = 0;
    std::vector<unsigned char> glyph;
    for (std::size_t i = 0; i < text.size();) {
        const int cp = NextCodepoint(text, i);
        if (previous) x += impl_->scale * static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, previous, cp));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&impl_->info, cp, impl_->scale, impl_->scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still advances below.
        if (w > 0 && h > 0) {
            glyph.assign(static_cast<std::size_t>(w * h), 0);
            stbtt_MakeCodepointBitmap(&impl_->info, glyph.data(), w, h, w, impl_->scale, impl_->scale, cp);
            // The box is relative to the pen on the baseline with y pointing down, so y0 is
            // negative for parts above it.
            const int gx = static_cast<int>(std::lround(x)) + x0, gy = baseline + y0;
            for (int row = 0; row < h; ++row) {
                // Image row 0 is the bottom: with height 100, top row 0 lands on row 99.
                const int iy = image.height() - 1 - (gy + row);  // rows counted from the top
                if (iy < 0 || iy >= image.height()) continue;
                for (int col = 0; col < w; ++col) {
                    const int ix = gx + col;
                    if (ix < 0 || ix >= image.width()) continue;
                    image.Over(ix, iy, color, glyph[static_cast<std::size_t>(row * w + col)] / 255.0f);
                }
            }
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, cp, &advance, &bearing);
        x += impl_->scale * static_cast<float>(advance);
        previous = cp;
    }
}

}  // namespace content
