/*
 * Computes lattice noise and cell distances from hashes of whole-number cells, so results depend
 * on the arguments alone. Fbm stacks ValueNoise layers, while Worley hashes its neighbourhood on
 * each call and CellTable stores those same points beforehand for Find. The jitter formulas in
 * both places must stay identical for the two to agree.
 */
#include "content/textures/procedural.h"

#include <cmath>

#include "content/audio/synth/dsp_math.h"

namespace content::procedural {

namespace {

// The slope is zero at 0 and 1, so neighbouring cells join without a crease.
float Fade(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float ValueNoise(float x, float y, int period, std::uint32_t seed) {
    const int ix = FloorInt(x), iy = FloorInt(y);
    const float tx = Fade(x - static_cast<float>(ix)), ty = Fade(y - static_cast<float>(iy));
    // Both corners wrap, so with period 4 the cell at 3 blends towards column 0 and the edges
    // meet.
    const int x0 = WrapIndex(ix, period), x1 = WrapIndex(ix + 1, period);
    const int y0 = WrapIndex(iy, period), y1 = WrapIndex(iy + 1, period);
    const float a = Hash01(x0, y0, seed), b = Hash01(x1, y0, seed);
    const float c = Hash01(x0, y1, seed), d = Hash01(x1, y1, seed);
    return Mix(Mix(a, b, tx), Mix(c, d, tx), ty);
}

float Fbm(float x, float y, int period, int octaves, std::uint32_t seed, float gain) {
    float sum = 0, weight = 1, total = 0, frequency = 1;
    for (int o = 0; o < octaves; ++o) {
        // The period grows with the frequency so that every octave repeats over the same span:
        // period 4 becomes 16 in the third octave. A period of 0 stays unwrapped.
        sum += weight * ValueNoise(x * frequency, y * frequency, period * static_cast<int>(frequency), seed + static_cast<std::uint32_t>(o) * 1013u);
        total += weight;
        weight *= gain;
        frequency *= 2.0f;
    }
    return total > 0 ? sum / total : 0.0f;
}

CellDistance Worley(float x, float y, int period, std::uint32_t seed, float jitter) {
    const int cx = FloorInt(x), cy = FloorInt(y);
    CellDistance out;
    float best = 1e30f, second = 1e30f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx, gy = cy + dy;
            // Only the hash uses wrapped indices; the point keeps its unwrapped position, so
            // distances stay correct across the seam.
            const std::uint32_t h = Hash(WrapIndex(gx, period), WrapIndex(gy, period), seed);
            // The low 16 bits place x and the high 16 place y; a jitter of 0.85 keeps both within
            // 0.075 to 0.925 of the cell.
            const float jx = (static_cast<float>(h & 0xFFFFu) / 65535.0f - 0.5f) * jitter + 0.5f;
            const float jy = (static_cast<float>(h >> 16) / 65535.0f - 0.5f) * jitter + 0.5f;
            const float px = static_cast<float>(gx) + jx, py = static_cast<float>(gy) + jy;
            const float ddx = px - x, ddy = py - y;
            const float d2 = ddx * ddx + ddy * ddy;
            if (d2 < best) {
                // The former nearest point becomes the second before it is overwritten.
                second = best;
                best = d2;
                out.nearestX = px;
                out.nearestY = py;
                out.id = h;
            } else if (d2 < second) {
                second = d2;
            }
        }
    }
    out.f1 = std::sqrt(best);
    out.f2 = std::sqrt(second);
    return out;
}

// Periods below 1 become 1, so the table has at least one cell, stored row by row as Find indexes
// it.
CellTable::CellTable(int period, std::uint32_t seed, float jitter) : period_(period < 1 ? 1 : period) {
    const auto cells = static_cast<std::size_t>(period_) * static_cast<std::size_t>(period_);
    jx_.resize(cells);
    jy_.resize(cells);
    id_.resize(cells);
    for (int y = 0; y < period_; ++y)
        for (int x = 0; x < period_; ++x) {
            const std::uint32_t h = Hash(x, y, seed);
            const auto i = static_cast<std::size_t>(y * period_ + x);
            jx_[i] = (static_cast<float>(h & 0xFFFFu) / 65535.0f - 0.5f) * jitter + 0.5f;
            jy_[i] = (static_cast<float>(h >> 16) / 65535.0f - 0.5f) * jitter + 0.5f;
            id_[i] = h;
        }
}

float Exp(float x) { return static_cast<float>(synth::Exp(static_cast<double>(x))); }

}  // namespace content::procedural
