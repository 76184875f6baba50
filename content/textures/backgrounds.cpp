/*
 * Paints a seamless square picture of water for each episode. Moods holds the settings, Episode
 * picks one by index and derives a seed, and a Painter built from both prepares noise grids and
 * cell tables once, then answers Pixel for every texel. Pixel starts from the base water and
 * applies the features in a fixed order, darkening some and adding light for others. Colours may
 * pass 1 on the way and are clamped only when Episode writes them out.
 */
#include "content/textures/backgrounds.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/textures/procedural.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace content::Backgrounds {

using engine::Color;
using namespace procedural;

namespace {

// What one episode's water looks like: two tones of water and how strongly each feature shows.
struct Mood {
    // A strength of 0 turns a feature off entirely: Painter then builds no table for it and Pixel
    // skips it.
    const char* name;
    Color deep, light;
    float caustics = 0;  // the bright net of sunlight focused by waves
    float ripples = 0;   // sand or sediment ripples
    float rocks = 0;     // a cracked floor of stones
    float kelp = 0;      // dark wavy shadows of fronds above
    float streaks = 0;   // long streaming lines (rays, currents, striations)
    float frost = 0;     // pale crystal veins
    float snow = 0;      // drifting specks of marine snow
    float glowDots = 0;  // living lights
    float vents = 0;     // glowing vents in the floor
    Color snowColor{0.8f, 0.9f, 0.9f};
    Color glowColor{0.3f, 0.9f, 1.0f};
    Color ventColor{1.0f, 0.45f, 0.15f};
};

// The index is the episode number. The table is filled once, on first use, and lives until the
// program ends, which Painter relies on because it keeps a reference to its entry. Strengths and
// colours not set here keep the defaults from Mood.
const std::array<Mood, episodeCount>& Moods() {
    static const std::array<Mood, episodeCount> moods = [] {
        std::array<Mood, episodeCount> m{};
        m[0] = {"Sunlit shallows", {0.11f, 0.38f, 0.43f}, {0.36f, 0.68f, 0.66f}};
        m[0].caustics = 0.42f, m[0].ripples = 0.22f, m[0].snow = 0.05f;
        m[1] = {"Puffer lagoon", {0.09f, 0.32f, 0.31f}, {0.3f, 0.57f, 0.46f}};
        m[1].caustics = 0.3f, m[1].ripples = 0.45f, m[1].rocks = 0.12f, m[1].snow = 0.05f;
        m[2] = {"Seagrass meadow", {0.07f, 0.29f, 0.28f}, {0.25f, 0.52f, 0.42f}};
        m[2].caustics = 0.22f, m[2].kelp = 0.3f, m[2].snow = 0.1f;
        m[3] = {"Cold drift", {0.07f, 0.2f, 0.3f}, {0.25f, 0.43f, 0.53f}};
        m[3].frost = 0.45f, m[3].caustics = 0.12f, m[3].snow = 0.3f, m[3].snowColor = {0.9f, 0.97f, 1.0f};
        m[4] = {"Coral shadows", {0.06f, 0.2f, 0.29f}, {0.2f, 0.42f, 0.48f}};
        m[4].rocks = 0.45f, m[4].caustics = 0.14f, m[4].snow = 0.12f;
        m[5] = {"Kelp forest", {0.05f, 0.18f, 0.13f}, {0.2f, 0.38f, 0.22f}};
        m[5].kelp = 0.6f, m[5].caustics = 0.08f, m[5].snow = 0.15f, m[5].snowColor = {0.85f, 0.9f, 0.6f};
        m[6] = {"Open blue", {0.03f, 0.13f, 0.27f}, {0.11f, 0.3f, 0.5f}};
        m[6].streaks = 0.18f, m[6].snow = 0.2f;
        m[7] = {"Drift currents", {0.03f, 0.11f, 0.24f}, {0.09f, 0.26f, 0.44f}};
        m[7].streaks = 0.5f, m[7].snow = 0.25f;
        m[8] = {"Twilight", {0.03f, 0.06f, 0.15f}, {0.09f, 0.13f, 0.3f}};
        m[8].snow = 0.45f, m[8].glowDots = 0.12f;
        m[9] = {"Kraken's lair", {0.05f, 0.03f, 0.08f}, {0.22f, 0.1f, 0.24f}};
        m[9].rocks = 0.55f, m[9].vents = 0.22f, m[9].snow = 0.2f, m[9].ventColor = {0.8f, 0.15f, 0.25f};
        m[10] = {"Midnight", {0.01f, 0.03f, 0.08f}, {0.055f, 0.085f, 0.18f}};
        m[10].snow = 0.35f, m[10].glowDots = 0.45f;
        m[11] = {"Lantern waters", {0.01f, 0.035f, 0.045f}, {0.04f, 0.1f, 0.1f}};
        m[11].glowDots = 0.5f, m[11].snow = 0.2f, m[11].glowColor = {0.4f, 1.0f, 0.55f};
        m[12] = {"Abyssal plain", {0.02f, 0.02f, 0.04f}, {0.08f, 0.075f, 0.09f}};
        m[12].ripples = 0.3f, m[12].rocks = 0.2f, m[12].snow = 0.3f, m[12].snowColor = {0.6f, 0.6f, 0.55f};
        m[13] = {"Vent fields", {0.02f, 0.01f, 0.02f}, {0.07f, 0.04f, 0.045f}};
        m[13].rocks = 0.5f, m[13].vents = 0.7f;
        m[14] = {"Trench wall", {0.01f, 0.01f, 0.03f}, {0.06f, 0.05f, 0.1f}};
        m[14].streaks = 0.22f, m[14].glowDots = 0.25f, m[14].snow = 0.15f, m[14].glowColor = {0.7f, 0.5f, 1.0f};
        m[15] = {"The deep heart", {0.005f, 0.005f, 0.02f}, {0.05f, 0.03f, 0.08f}};
        m[15].glowDots = 0.5f, m[15].vents = 0.18f, m[15].glowColor = {1.0f, 0.45f, 0.9f}, m[15].ventColor = {0.7f, 0.2f, 0.9f};
        return m;
    }();
    return moods;
}

// These helpers work on red, green and blue only and do not clamp. Opacity plays no part, since
// Episode writes every pixel as opaque.
Color Add(Color a, Color b, float k) { return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k}; }
Color Scale(Color a, float k) { return {a.r * k, a.g * k, a.b * k}; }
Color Blend(Color a, Color b, float t) { return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)}; }

// Paints one episode's picture. Every feature is built from noise whose period divides the
// picture, so it tiles. The soft, slow layers are sampled on a coarse grid once; the cells
// behind the sharp features (cracks, caustics, crystals, specks) are tabled once.
class Painter {
public:
    // Each grid and table adds its own offset, from 0 to 15, to the seed, so that the layers do
    // not repeat one another's pattern. A new layer needs an unused offset.
    Painter(const Mood& m, std::uint32_t seed)
        : m_(m), soft_(kGrid, [seed](float u, float v) { return Fbm(u * 4.0f, v * 4.0f, 4, 4, seed); }) {
        // Only the layers this mood shows are made.
        auto grid = [](std::optional<FieldGrid>& g, bool used, auto&& at) {
            // The condition given here must match the one Pixel tests before it uses the layer; if
            // they differ, Pixel would dereference an empty optional.
            if (used) g.emplace(kGrid, at);
        };
        auto cells = [](std::optional<CellTable>& c, bool used, int period, std::uint32_t s, float jitter = 0.85f) {
            if (used) c.emplace(period, s, jitter);
        };
        // Subtracting 0.5 centres the noise on zero, so the warp bends the pattern both ways
        // instead of shifting it to one side. The factor 5 equals the noise period, which makes
        // the grid meet itself at the picture's edges.
        grid(rockWarp_, m.rocks > 0, [seed](float u, float v) { return 0.6f * (Fbm(u * 5.0f, v * 5.0f, 5, 2, seed + 4) - 0.5f); });
        grid(rippleWarp_, m.ripples > 0, [seed](float u, float v) { return Fbm(u * 3.0f, v * 3.0f, 3, 3, seed + 3) - 0.5f; });
        grid(kelpWarp_, m.kelp > 0, [seed](float u, float v) { return Fbm(u * 2.0f, v * 2.0f, 2, 3, seed + 6) - 0.5f; });
        grid(causticX_, m.caustics > 0, [seed](float u, float v) { return 0.9f * (Fbm(u * 3.0f, v * 3.0f, 3, 2, seed + 1) - 0.5f); });
        grid(causticY_, m.caustics > 0, [seed](float u, float v) { return 0.9f * (Fbm(u * 3.0f + 7.0f, v * 3.0f, 3, 2, seed + 2) - 0.5f); });
        grid(causticStrength_, m.caustics > 0,
             [seed](float u, float v) { return SmoothStep(0.3f, 0.75f, Fbm(u * 3.0f + 11.0f, v * 3.0f, 3, 2, seed + 15)); });
        // Here v covers 4 units against a period of 2, so the noise repeats twice down the picture
        // and still tiles.
        grid(streakWarp_, m.streaks > 0, [seed](float u, float v) { return Fbm(u * 2.0f, v * 4.0f, 2, 3, seed + 8) - 0.5f; });
        grid(ventShape_, m.vents > 0, [seed](float u, float v) { return Fbm(u * 6.0f, v * 6.0f, 6, 3, seed + 14); });
        // The period must equal the factor Pixel multiplies u and v by for the same table (7 for
        // rocks, 4 for caustics, and so on), or a seam appears at the picture's edge.
        cells(rocks_, m.rocks > 0, 7, seed + 5);
        cells(caustics_, m.caustics > 0, 4, seed + 7);
        cells(frost_, m.frost > 0, 9, seed + 9);
        cells(frostFine_, m.frost > 0, 23, seed + 10);
        // Snow and glow dots use a jitter of 1 rather than 0.85, to loosen the specks further from
        // their grid.
        cells(snow_, m.snow > 0, 44, seed + 11, 1.0f);
        cells(glowDots_, m.glowDots > 0, 26, seed + 12, 1.0f);
        cells(vents_, m.vents > 0, 3, seed + 13);
    }

    Color Pixel(float u, float v) const {
        const float soft = soft_.Sample(u, v);
        // The noise picks a tone between the two waters: 0 gives 0.2 of the way to the light one,
        // 0.5 gives 0.575 and 1 gives 0.95.
        Color c = Blend(m_.deep, m_.light, Clamp01(0.2f + 0.75f * soft));
        if (m_.rocks > 0) {
            const float w = rockWarp_->Sample(u, v);
            const CellDistance cell = rocks_->Find(u * 7.0f + w, v * 7.0f + w);
            // f1 and f2 are the distances to the nearest and second nearest cell points, so their
            // difference falls to 0 on the border between two stones. That is where the crack is
            // darkest.
            const float crack = SmoothStep(0.0f, 0.09f, cell.f2 - cell.f1);
            // The low byte of the cell's id gives every stone one steady shade between 0.7 and 1.
            const float stone = 0.7f + 0.3f * static_cast<float>(cell.id & 0xFFu) / 255.0f;
            const float dome = 1.0f - 0.25f * SmoothStep(0.1f, 0.6f, cell.f1);
            // The mix lets the strength decide how far the floor darkens the water. For rocks
            // 0.45, a crack pixel with stone 1 and dome 0.75 has a factor of 0.3, which the mix
            // softens to 1 - 0.45 * 0.7 = 0.685.
            c = Scale(c, Mix(1.0f, stone * dome * Mix(0.4f, 1.0f, crack), m_.rocks));
        }
        if (m_.ripples > 0) {
            // Whole numbers of turns across u and v (2 and 16) bring the sine back to the same
            // phase at opposite edges. The warp may have any factor because its grid tiles by
            // itself.
            const float r = SinTurns(v * 16.0f + u * 2.0f + rippleWarp_->Sample(u, v) * 2.2f);
            c = Scale(c, 1.0f + m_.ripples * r * 0.35f);
        }
        if (m_.kelp > 0) {
            const float w = kelpWarp_->Sample(u, v);
            const float k = SinTurns(u * 3.0f + v * 1.0f + w * 1.8f);
            const float k2 = SinTurns(u * -2.0f + v * 4.0f + w * 1.2f);
            // Two sets of bands at different slants overlap, and the clamp keeps their crossings
            // from darkening twice. At kelp 0.6 the darkest shadow keeps 1 - 0.6 * 0.55 = 0.67 of
            // the colour.
            c = Scale(c, 1.0f - m_.kelp * 0.55f * Clamp01(SmoothStep(0.25f, 0.8f, k) + 0.6f * SmoothStep(0.5f, 0.95f, k2)));
        }
        if (m_.caustics > 0) {
            // Separate warps for the two axes bend the cell borders into curves; the net itself is
            // drawn where f2 - f1 is near 0.
            const CellDistance cell = caustics_->Find(u * 4.0f + causticX_->Sample(u, v), v * 4.0f + causticY_->Sample(u, v));
            const float edge = cell.f2 - cell.f1;
            const float line = 1.0f - SmoothStep(0.0f, 0.07f, edge);
            const float halo = 1.0f - SmoothStep(0.0f, 0.25f, edge);
            // Sunlight focuses unevenly: the net is bright in places and fades out in others.
            c = Add(c, m_.light, m_.caustics * (line * line * 0.8f + halo * halo * 0.25f) * (0.25f + causticStrength_->Sample(u, v)));
        }
        if (m_.streaks > 0) {
            const float w = streakWarp_->Sample(u, v);
            const float s = SinTurns(u * 2.0f + v * 7.0f + w * 1.5f);
            const float s2 = SinTurns(u * 3.0f + v * 11.0f + w * 2.5f);
            // The high thresholds keep just the crests of the waves, which leaves thin lines with
            // wide gaps between them.
            c = Add(c, m_.light, m_.streaks * (0.7f * SmoothStep(0.75f, 1.0f, s) + 0.4f * SmoothStep(0.85f, 1.0f, s2)));
        }
        if (m_.frost > 0) {
            const CellDistance big = frost_->Find(u * 9.0f, v * 9.0f);
            const CellDistance fine = frostFine_->Find(u * 23.0f, v * 23.0f);
            const float edge = 1.0f - SmoothStep(0.0f, 0.05f, big.f2 - big.f1);
            const float fineEdge = 1.0f - SmoothStep(0.0f, 0.07f, fine.f2 - fine.f1);
            // Frost blends towards the snow colour, so changing snowColor for a mood alters its
            // crystals too. At frost 0.45 the blend reaches at most 0.45 * 0.63, about 0.28.
            c = Blend(c, m_.snowColor, m_.frost * Clamp01(edge * 0.45f + fineEdge * 0.18f));
        }
        if (m_.snow > 0) {
            const CellDistance cell = snow_->Find(u * 44.0f, v * 44.0f);
            // The second byte of the id decides whether a cell has a speck and the low byte how
            // bright it is, so the two do not depend on each other. With snow 0.3, byte values 0
            // to 76 pass, about 30 percent of them.
            const float present = static_cast<float>(cell.id >> 8 & 0xFFu) / 255.0f;
            if (present < m_.snow) {
                const float brightness = 0.35f + 0.65f * static_cast<float>(cell.id & 0xFFu) / 255.0f;
                // The step's edges are given from high to low, so it is 1 near the cell point and
                // falls to 0 at distance 0.16.
                c = Add(c, m_.snowColor, SmoothStep(0.16f, 0.02f, cell.f1) * brightness * 0.5f);
            }
        }
        if (m_.glowDots > 0) {
            const CellDistance cell = glowDots_->Find(u * 26.0f, v * 26.0f);
            const float present = static_cast<float>(cell.id >> 8 & 0xFFu) / 255.0f;
            // The factor 0.6 keeps lights sparser than the setting suggests: glowDots 0.5 lights
            // about 30 percent of the id values.
            if (present < m_.glowDots * 0.6f) {
                const float brightness = 0.4f + 0.6f * static_cast<float>(cell.id & 0xFFu) / 255.0f;
                // A wide faint halo and a small bright core are summed, reaching 1.35 at the very
                // centre; the factors in the next line bring that down to at most about 0.74.
                const float halo = Exp(-cell.f1 * cell.f1 / 0.05f) * 0.35f + SmoothStep(0.09f, 0.0f, cell.f1);
                c = Add(c, m_.glowColor, halo * brightness * 0.55f);
            }
        }
        if (m_.vents > 0) {
            const CellDistance cell = vents_->Find(u * 3.0f, v * 3.0f);
            // The picture has only 3 by 3 vent cells, and 110 of the 256 byte values, about 43
            // percent, give a cell its vent.
            if ((cell.id >> 8 & 0xFFu) < 110u) {
                // A vent: a hot crack with a glow spreading unevenly round it.
                const float shape = ventShape_->Sample(u, v);
                const float glow = Exp(-cell.f1 * cell.f1 / (0.03f + 0.05f * shape));
                // The noise moves the core's edge in or out by up to 0.025, so the vent is not a
                // perfect disc.
                const float core = SmoothStep(0.08f, 0.0f, cell.f1 - 0.05f * (shape - 0.5f));
                c = Add(c, m_.ventColor, m_.vents * (glow * (0.3f + 0.5f * shape) + core * 0.6f) * 0.6f);
            }
        }
        return c;
    }

private:
    static constexpr int kGrid = 128;
    // A reference, not a copy: the mood must outlive the painter.
    const Mood& m_;
    FieldGrid soft_;
    std::optional<FieldGrid> rockWarp_, rippleWarp_, kelpWarp_, causticX_, causticY_, causticStrength_, streakWarp_, ventShape_;
    std::optional<CellTable> rocks_, caustics_, frost_, frostFine_, snow_, glowDots_, vents_;
};

}  // namespace

// An index outside the table, negative ones included since the cast makes them huge, throws
// std::out_of_range. The view points at a string literal, so it stays valid.
std::string_view Name(int episode) { return Moods().at(static_cast<std::size_t>(episode)).name; }

std::shared_ptr<engine::Texture> Episode(int episode) {
    const Mood& mood = Moods().at(static_cast<std::size_t>(episode));
    // The step between episodes is far larger than the highest layer offset of 15, so neighbouring
    // episodes share no layer seed.
    const std::uint32_t seed = 0xDEE9u + static_cast<std::uint32_t>(episode) * 104729u;
    const Painter painter(mood, seed);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        // Dividing by size rather than size - 1 means v never reaches 1. Row 0 of the next repeat
        // then follows the last row, without a doubled line; u works the same way.
        const float v = static_cast<float>(y) / static_cast<float>(size);
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const Color c = painter.Pixel(u, v);
            // Adding 0.5 before the cast rounds to the nearest step instead of down: 0.5 becomes
            // 128. The clamp has to come first, because added light can push a channel past 1 and
            // out of a byte's range.
            pixels[static_cast<std::size_t>(y * size + x)] = engine::Color32(
                static_cast<unsigned char>(Clamp01(c.r) * 255.0f + 0.5f), static_cast<unsigned char>(Clamp01(c.g) * 255.0f + 0.5f),
                static_cast<unsigned char>(Clamp01(c.b) * 255.0f + 0.5f), 255);
        }
    }
    auto texture = engine::Texture::Create(size, size, "Background" + std::to_string(episode));
    texture->SetPixels32(pixels);
    // Repeat goes with the tiling pattern, so filtering at an edge blends with the matching texels
    // on the opposite side.
    texture->SetWrapMode(engine::TextureWrapMode::Repeat);
    texture->SetFilterMode(engine::FilterMode::Trilinear);
    texture->Apply();
    return texture;
}

}  // namespace content::Backgrounds
