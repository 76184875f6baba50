#pragma once
// Signed distances to simple shapes (negative inside, in the units of the point), the parts
// the UI's corner sprites and icons are drawn from: a pixel's coverage is 0.5 − its distance
// in pixels, clamped to 0 … 1.

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/math/math.h"

namespace UiTemplates::Distance {

using engine::Vector2;

inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

inline float Circle(Vector2 p, Vector2 centre, float radius) { return Length(p.x - centre.x, p.y - centre.y) - radius; }

// A box of half size `half` around `centre`, its corners rounded by `radius`.
inline float RoundBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    const float qx = std::fabs(p.x - centre.x) - half.x + radius, qy = std::fabs(p.y - centre.y) - half.y + radius;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A line from a to b with round ends, `halfWidth` either side of it.
inline float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
    const float bx = b.x - a.x, by = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    const float length2 = bx * bx + by * by;
    const float t = length2 > 0 ? std::clamp((px * bx + py * by) / length2, 0.0f, 1.0f) : 0.0f;
    return Length(px - bx * t, py - by * t) - halfWidth;
}

// Connected lines through the points, with round joins.
inline float Polyline(Vector2 p, std::initializer_list<Vector2> points, float halfWidth) {
    float d = 1e30f;
    const Vector2* previous = nullptr;
    for (const Vector2& point : points) {
        if (previous) d = std::min(d, Segment(p, *previous, point, halfWidth));
        previous = &point;
    }
    return d;
}

// A filled triangle (either winding), its corners rounded by `radius` beyond its sides.
inline float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c, float radius = 0) {
    const float edge = std::min({Segment(p, a, b, 0), Segment(p, b, c, 0), Segment(p, c, a, 0)});
    auto side = [&](Vector2 from, Vector2 to) { return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x); };
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return (inside ? -edge : edge) - radius;
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float from, float cut) { return std::max(from, -cut); }

}  // namespace UiTemplates::Distance
