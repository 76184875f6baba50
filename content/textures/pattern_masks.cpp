// The pattern masks: each design is a function of the point on the body (s: distance from the
// back's midline in u, 0 … 0.5; v: along the body, tail 0 → head 1), so every pattern is
// mirror-symmetric and seamless round the belly. A pattern is either absent at a pixel
// (transparency 1: the base shows) or fully there; in between its own colours may blend.
// Membrane is the exception: its faint windows let the body turn glassy between the veins.

#include <array>
#include <cmath>
#include <string>

#include "content/textures/body_masks.h"
#include "content/textures/mask_image.h"
#include "content/textures/procedural.h"
#include "engine/render/texture.h"

namespace content::BodyMasks {

using namespace procedural;

namespace {

constexpr MaskPixel kAbsent{0, 0, 1};

// Fully there, in a blend of the two colours (weights may sum below 1 to darken).
MaskPixel Paint(float secondary, float shade = 1.0f) { return {(1.0f - secondary) * shade, secondary * shade, 0}; }

MaskPixel Plain(float, float) { return kAbsent; }

// Bands across the back that thin out towards the flanks and wave a little.
MaskPixel Stripes(float s, float v) {
    const float phase = v * 7.0f + 0.35f + 0.08f * SinTurns(s * 3.0f);
    const float width = 0.44f - 0.55f * s;
    const float f = Fract(phase);
    if (f > width) return kAbsent;
    const float core = 1.0f - std::fabs(f / width - 0.5f) * 2.0f;
    return Paint(1.0f, 0.82f + 0.18f * core);
}

// Large round spots of varied size.
MaskPixel Spots(float s, float v) {
    const CellDistance c = Worley(s * 6.5f, v * 6.5f, 0, 0x5F07u);
    const float radius = 0.2f + 0.2f * (static_cast<float>(c.id & 0xFFu) / 255.0f);
    if (c.f1 > radius) return kAbsent;
    return Paint(1.0f, 0.85f + 0.15f * (1.0f - c.f1 / radius));
}

// Many small dots, most in the secondary colour, a few dark.
MaskPixel Freckles(float s, float v) {
    const CellDistance c = Worley(s * 17.0f, v * 17.0f, 0, 0xF4EC1u);
    if ((c.id >> 8 & 0xFFu) < 90u) return kAbsent;
    const float radius = 0.17f + 0.13f * (static_cast<float>(c.id & 0xFFu) / 255.0f);
    if (c.f1 > radius) return kAbsent;
    const bool dark = (c.id >> 16 & 0xFFu) < 70u;
    return dark ? Paint(0.0f, 0.45f) : Paint(1.0f);
}

// Eye-spots: rings of the secondary colour round a dark primary centre.
MaskPixel Rings(float s, float v) {
    const CellDistance c = Worley(s * 5.0f, v * 5.0f, 0, 0x0CE11u);
    if ((c.id >> 8 & 0xFFu) < 60u) return kAbsent;
    const float radius = 0.26f + 0.1f * (static_cast<float>(c.id & 0xFFu) / 255.0f);
    const float band = 0.075f;
    if (c.f1 > radius + band) return kAbsent;
    if (c.f1 > radius - band) return Paint(1.0f);
    if (c.f1 < radius * 0.42f) return Paint(0.0f, 0.35f);
    return kAbsent;
}

// A network of cell walls in the secondary colour.
MaskPixel Cells(float s, float v) {
    const float warp = 0.35f * (Fbm(s * 6.0f, v * 6.0f, 0, 2, 0xCE115u) - 0.5f);
    const CellDistance c = Worley(s * 9.0f + warp, v * 9.0f - warp, 0, 0x11CEu);
    const float wall = c.f2 - c.f1;
    if (wall > 0.11f) return kAbsent;
    return Paint(1.0f, 0.8f + 0.2f * (wall / 0.11f));
}

// The secondary colour washing in from the tail and the flanks.
MaskPixel Gradient(float s, float v) {
    const float t = Clamp01(SmoothStep(0.1f, 0.95f, 1.0f - v) * 0.85f + SmoothStep(0.15f, 0.5f, s) * 0.35f);
    return Paint(t);
}

// Glassy windows between opaque veins that branch out from the back.
MaskPixel Membrane(float s, float v) {
    const float warp = 0.5f * (Fbm(s * 5.0f, v * 5.0f, 0, 3, 0x3E3Bu) - 0.5f);
    const CellDistance c = Worley(s * 7.0f + warp, v * 5.0f + warp * 0.6f, 0, 0x3E3Au, 1.0f);
    const float wall = c.f2 - c.f1;
    const float spine = std::fabs(s);
    if (wall < 0.07f || spine < 0.018f) return Paint(1.0f, 0.9f);
    // Faint: it keeps the base's colours and lowers the body's opacity to about two thirds.
    return {1.0f, 0.0f, 0.7f};
}

// A stripe down the back, dotted lines along the flanks.
MaskPixel Dorsal(float s, float v) {
    const float wave = 0.006f * SinTurns(v * 9.0f);
    if (s < 0.045f + wave) return Paint(1.0f);
    if (std::fabs(s - 0.17f) < 0.016f && Fract(v * 14.0f) < 0.6f) return Paint(1.0f, 0.9f);
    if (std::fabs(s - 0.1f) < 0.02f && std::fabs(Fract(v * 7.0f + 0.5f) - 0.5f) < 0.12f) return Paint(0.0f, 0.5f);
    return kAbsent;
}

// Chevrons pointing to the head.
MaskPixel Chevrons(float s, float v) {
    const float f = Fract(v * 6.0f - s * 3.2f + 0.25f);
    if (f > 0.3f || s > 0.4f) return kAbsent;
    return Paint(1.0f, 0.85f + 0.15f * (1.0f - f / 0.3f));
}

// Swirls of both colours, blended: bands bent by noise, as in marble.
MaskPixel Marble(float s, float v) {
    const float wx = Fbm(s * 6.0f, v * 4.0f, 0, 4, 0x3A4Bu);
    const float wy = Fbm(s * 6.0f + 5.2f, v * 4.0f + 1.3f, 0, 4, 0x3A4Cu);
    const float band = SinTurns(v * 3.5f + s * 2.0f + 2.2f * wx + 1.4f * wy);
    const float t = SmoothStep(-0.35f, 0.55f, band);
    const float vein = SmoothStep(0.1f, 0.0f, std::fabs(band - 0.62f));
    return Paint(Clamp01(t * 0.85f), 1.0f - 0.22f * vein);
}

// Tiger bars: irregular dark bars across the back, fading out down the flanks.
MaskPixel Bars(float s, float v) {
    const float n = Fbm(s * 3.0f, v * 3.0f, 0, 3, 0x71AEu);
    const float f = Fract(v * 9.0f + (n - 0.5f) * 1.6f);
    const float width = 0.3f - 0.6f * s;
    if (width <= 0 || std::fabs(f - 0.5f) > width * 0.5f) return kAbsent;
    return Paint(0.0f, 0.42f);
}

struct Design {
    const char* name;
    MaskPixel (*pixel)(float s, float v);
};
constexpr std::array<Design, 12> kDesigns{{
    {"Plain", Plain},
    {"Stripes", Stripes},
    {"Spots", Spots},
    {"Freckles", Freckles},
    {"Rings", Rings},
    {"Cells", Cells},
    {"Gradient", Gradient},
    {"Membrane", Membrane},
    {"Dorsal", Dorsal},
    {"Chevrons", Chevrons},
    {"Marble", Marble},
    {"Bars", Bars},
}};

}  // namespace

int PatternCount() { return static_cast<int>(kDesigns.size()); }

std::string_view PatternName(int index) { return kDesigns.at(static_cast<std::size_t>(index)).name; }

std::shared_ptr<engine::Texture> Pattern(int index, int quality) {
    const Design& design = kDesigns.at(static_cast<std::size_t>(index));
    const int size = Size(quality);
    MaskImage mask(size, size);
    for (int y = 0; y < size; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            mask.at(x, y) = design.pixel(std::fabs(u - 0.5f), v);
        }
    }
    return mask.ToTexture(std::string("Pattern") + design.name + "q" + std::to_string(quality));
}

}  // namespace content::BodyMasks
