#pragma once
// The building blocks of every generated picture: hashed lattice noise that tiles with a
// whole-number period, cellular (Worley) distances, fractal sums and smooth steps. They use
// +, −, ×, ÷, floor and sqrt only (sines and exponentials come from their own series), so a seed gives the
// same bits with every compiler and library, and no call depends on another: pixels can be
// made in any order, on any thread.

#include <cmath>
#include <cstdint>
#include <vector>


namespace content::procedural {

// A well-mixed 32-bit hash of a lattice point and a seed.
inline std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}
// The hash as a float in [0, 1).
inline float Hash01(int x, int y, std::uint32_t seed) { return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f); }

// Smoothly interpolated lattice noise in [0, 1]; the lattice wraps every `period` cells in
// both axes (a period of 0 does not wrap).
float ValueNoise(float x, float y, int period, std::uint32_t seed);
// `octaves` layers of ValueNoise, each of double frequency (and double period) and `gain`
// times the weight of the one before, normalised back to [0, 1].
float Fbm(float x, float y, int period, int octaves, std::uint32_t seed, float gain = 0.5f);

// Distances from a point to the nearest and second-nearest of one jittered point per lattice
// cell (the lattice wraps every `period` cells), and a hash of the nearest point's cell.
struct CellDistance {
    float f1 = 0, f2 = 0;
    float nearestX = 0, nearestY = 0;  // the nearest point, in lattice units
    std::uint32_t id = 0;
};
CellDistance Worley(float x, float y, int period, std::uint32_t seed, float jitter = 0.85f);

// The same cells for a lattice that wraps every `period` cells (period ≥ 1), with the points
// made once: Find gives exactly what Worley gives, several times faster.
class CellTable {
public:
    CellTable(int period, std::uint32_t seed, float jitter = 0.85f);
    CellDistance Find(float x, float y) const;

private:
    int period_;
    std::vector<float> jx_, jy_;
    std::vector<std::uint32_t> id_;
};

// A smooth field that wraps over u, v in [0, 1), sampled on a coarse grid once and read back
// with bilinear filtering: for the slow, soft layers of a big picture.
class FieldGrid {
public:
    template <class F>
    FieldGrid(int size, F&& at) : size_(size), values_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                values_[static_cast<std::size_t>(y * size + x)] =
                    at((static_cast<float>(x) + 0.5f) / static_cast<float>(size), (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
    }
    float Sample(float u, float v) const;

private:
    int size_;
    std::vector<float> values_;
};

// --- scalar helpers ---
inline float Clamp01(float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline float SmoothStep(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}
// The largest whole number not above v, for |v| < 2³¹ (faster than std::floor on baseline x86-64).
inline int FloorInt(float v) {
    const int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i) ? 1 : 0);
}
// Fractional part, always in [0, 1).
inline float Fract(float v) {
    const float f = v - static_cast<float>(FloorInt(v));
    return f >= 1.0f ? 0.0f : f;
}
// sin and cos of 2π·turns: an odd polynomial on the quarter turn round the nearest half turn
// (error below 4e-6), in floats.
inline float SinTurns(float turns) {
    const float t = Fract(turns);
    const int halves = static_cast<int>(t * 2.0f + 0.5f);
    const float x = (t - 0.5f * static_cast<float>(halves)) * 6.28318530718f;
    const float x2 = x * x;
    const float y = x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
    return (halves & 1) != 0 ? -y : y;
}
inline float CosTurns(float turns) { return SinTurns(turns + 0.25f); }
// e^x from the synthesis's own series.
float Exp(float x);


// --- inline definitions of the hot paths ---

// Wraps a lattice index into [0, period) (unchanged for a period of 0); indices a period or
// so out are the common case and need no division.
inline int WrapIndex(int i, int period) {
    if (period <= 0) return i;
    if (i >= 0 && i < period) return i;
    if (i < 0 && i >= -period) return i + period;
    if (i >= period && i < 2 * period) return i - period;
    const int r = i % period;
    return r < 0 ? r + period : r;
}

inline CellDistance CellTable::Find(float x, float y) const {
    const int cx = FloorInt(x), cy = FloorInt(y);
    const int bx = WrapIndex(cx, period_), by = WrapIndex(cy, period_);
    CellDistance out;
    float best = 1e30f, second = 1e30f;
    for (int dy = -1; dy <= 1; ++dy) {
        int hy = by + dy;
        hy = hy < 0 ? hy + period_ : (hy >= period_ ? hy - period_ : hy);
        for (int dx = -1; dx <= 1; ++dx) {
            int hx = bx + dx;
            hx = hx < 0 ? hx + period_ : (hx >= period_ ? hx - period_ : hx);
            const auto i = static_cast<std::size_t>(hy * period_ + hx);
            const float px = static_cast<float>(cx + dx) + jx_[i], py = static_cast<float>(cy + dy) + jy_[i];
            const float ddx = px - x, ddy = py - y;
            const float d2 = ddx * ddx + ddy * ddy;
            if (d2 < best) {
                second = best;
                best = d2;
                out.nearestX = px;
                out.nearestY = py;
                out.id = id_[i];
            } else if (d2 < second) {
                second = d2;
            }
        }
    }
    out.f1 = std::sqrt(best);
    out.f2 = std::sqrt(second);
    return out;
}

inline float FieldGrid::Sample(float u, float v) const {
    const float x = Fract(u) * static_cast<float>(size_) - 0.5f, y = Fract(v) * static_cast<float>(size_) - 0.5f;
    const int ix = FloorInt(x), iy = FloorInt(y);
    const float tx = x - static_cast<float>(ix), ty = y - static_cast<float>(iy);
    const int x0 = WrapIndex(ix, size_), y0 = WrapIndex(iy, size_);
    const int x1 = x0 + 1 == size_ ? 0 : x0 + 1, y1 = y0 + 1 == size_ ? 0 : y0 + 1;
    auto at = [this](int px, int py) { return values_[static_cast<std::size_t>(py * size_ + px)]; };
    return Mix(Mix(at(x0, y0), at(x1, y0), tx), Mix(at(x0, y1), at(x1, y1), tx), ty);
}

}  // namespace content::procedural
