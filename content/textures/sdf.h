#pragma once
// Signed distances to simple shapes (negative inside), for drawing crisp, antialiased icons and
// sprites: a shape's coverage of a pixel is Coverage(distance, pixel size).

#include <algorithm>
#include <cmath>
#include <span>

#include "content/textures/procedural.h"

namespace content::sdf {

struct P {
    float x = 0, y = 0;
};

inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

inline float Circle(P p, P c, float r) { return Length(p.x - c.x, p.y - c.y) - r; }

inline float Ring(P p, P c, float r, float halfWidth) { return std::fabs(Circle(p, c, r)) - halfWidth; }

// A box of half size (hx, hy) with corners rounded by r.
inline float RoundBox(P p, P c, float hx, float hy, float r) {
    const float qx = std::fabs(p.x - c.x) - hx + r, qy = std::fabs(p.y - c.y) - hy + r;
    const float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// A thick line from a to b.
inline float Segment(P p, P a, P b, float halfWidth) {
    const float bx = b.x - a.x, by = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    const float len2 = bx * bx + by * by;
    const float t = len2 > 0 ? procedural::Clamp01((px * bx + py * by) / len2) : 0.0f;
    return Length(px - bx * t, py - by * t) - halfWidth;
}

// A closed polygon (any winding).
inline float Polygon(P p, std::span<const P> v) {
    float d = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, Segment(p, v[j], v[i], 0.0f));
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) inside = !inside;
    }
    return inside ? -d : d;
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }

// How much of a pixel of size `pixel` the shape covers.
inline float Coverage(float distance, float pixel) { return procedural::SmoothStep(pixel, -pixel, distance); }

}  // namespace content::sdf
