/*
 * Samples functions over a grid into shared vertex and index arrays, then hands copies of them to
 * an engine mesh. Ellipsoids, tubes, cones and membranes all reduce to calls of the grid sampler,
 * which finds normals from small steps on the given function and picks their side with an inner
 * point. Pieces pile up in the same arrays, so each one offsets its indices by the vertex count it
 * found. Winding stays arbitrary until the final build, which drops collapsed triangles and turns
 * the rest to their normals.
 */
#include "content/models/mesh_builder.h"

#include <cmath>

#include "content/textures/procedural.h"
#include "engine/render/primitives.h"

namespace content {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using namespace procedural;

namespace {

constexpr float kSlopeStep = 1e-3f;
// Compared with a squared length, so vectors shorter than about 1e-6 count as having no direction.
constexpr float kTiny = 1e-12f;

// The result has length 1 or is exactly zero, never in between. Callers rely on this: a squared
// length below 0.5 tells them that no direction was found and a fallback is needed.
Vector3 Normalised(Vector3 v) {
    const float len2 = Vector3::Dot(v, v);
    if (len2 <= kTiny) return Vector3(0, 0, 0);
    return v / std::sqrt(len2);
}

}  // namespace

// The trigonometry helpers take turns, hence the division by 360. At 90 degrees the point (0, 0,
// 1) lands on (1, 0, 0).
Vector3 RotateY(Vector3 p, float degrees) {
    const float c = CosTurns(degrees / 360.0f), s = SinTurns(degrees / 360.0f);
    // +a about y turns +z towards +x.
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

Vector3 RotateX(Vector3 p, float degrees) {
    const float c = CosTurns(degrees / 360.0f), s = SinTurns(degrees / 360.0f);
    // +a about x turns +y towards +z.
    return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

Vector3 RotateZ(Vector3 p, float degrees) {
    const float c = CosTurns(degrees / 360.0f), s = SinTurns(degrees / 360.0f);
    // +a about z turns +x towards +y.
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// `at` runs five times per vertex, once for the point and four times for the slopes, so it must
// give the same result for the same input. Both `columns` and `rows` must be above 0. A closed
// surface still gets its own vertices at u = 1, so that the texture coordinates there can differ
// from those at u = 0.
void MeshBuilder::Surface(int columns, int rows, const SurfaceFunction& at, bool closedU) {
    const auto base = static_cast<std::uint32_t>(positions_.size());
    for (int r = 0; r <= rows; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rows);
        for (int c = 0; c <= columns; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(columns);
            const SurfacePoint p = at(u, v);
            // Slopes by central differences (one-sided at open edges).
            float u0 = u - kSlopeStep, u1 = u + kSlopeStep;
            if (!closedU) u0 = std::max(0.0f, u0), u1 = std::min(1.0f, u1);
            const float v0 = std::max(0.0f, v - kSlopeStep), v1 = std::min(1.0f, v + kSlopeStep);
            // On a closed surface a step below 0 wraps round, so u = 0 looks at 0.999. A step
            // above 1 is passed on as it is, so `at` must be periodic in u.
            const Vector3 du = at(u1 < 0 ? u1 + 1 : u1, v).position - at(u0 < 0 ? u0 + 1 : u0, v).position;
            const Vector3 dv = at(u, v1).position - at(u, v0).position;
            Vector3 n = Normalised(Vector3::Cross(du, dv));
            const Vector3 out = p.position - p.inside;
            // At a pole every u gives the same point, so `du` vanishes and the cross product has
            // no direction; the way out from the inner point stands in. Where the point lies on
            // its inner point too, as at the tip of a tube, the slope along v is the last choice.
            if (Vector3::Dot(n, n) < 0.5f) n = Normalised(out);
            if (Vector3::Dot(n, n) < 0.5f) n = Normalised(dv);
            // The sign of the cross product depends on which way `at` runs round, so the inner
            // point decides; surfaces may be written in either sense.
            if (Vector3::Dot(n, out) < 0) n = -n;
            positions_.push_back(p.position);
            normals_.push_back(n);
            colors_.push_back(p.color);
            uvs_.push_back(p.uv);
        }
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // With 2 columns the stride is 3, so the first cell has corners 0, 1, 3 and 4 and
            // gives the triangles (0, 3, 1) and (1, 3, 4).
            const std::uint32_t a = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            const std::uint32_t b = a + 1, d = a + stride, e = d + 1;
            triangles_.insert(triangles_.end(), {a, d, b, b, d, e});
        }
    }
}

void MeshBuilder::Ellipsoid(Vector3 center, Vector3 radii, Color color, int rings, int segments, engine::Quaternion rotation) {
    Ellipsoid(center, radii, [color](Vector3) { return color; }, rings, segments, rotation);
}

void MeshBuilder::Ellipsoid(Vector3 center, Vector3 radii, const std::function<Color(Vector3)>& color, int rings, int segments,
                            engine::Quaternion rotation) {
    Surface(segments, rings, [&](float u, float v) {
        const float s = SinTurns(v * 0.5f);
        // A unit direction that runs from −z at v = 0 to +z at v = 1. The colour function receives
        // it before radii and rotation apply, so paint turns with the ellipsoid.
        const Vector3 d(s * SinTurns(u), -s * CosTurns(u), -CosTurns(v * 0.5f));
        SurfacePoint p;
        p.position = center + rotation * Vector3::Scale(d, radii);
        p.inside = center;
        p.color = color(d);
        p.uv = Vector2(u, v);
        return p;
    });
}

void MeshBuilder::Tube(const TubeShape& tube) {
    // Each frame is worked out from t alone, with no memory of the one before, so a path whose
    // tangent swings through `up` makes the cross-section twist suddenly.
    auto frame = [&tube](float t, Vector3& x, Vector3& y) {
        const float t0 = std::max(0.0f, t - kSlopeStep), t1 = std::min(1.0f, t + kSlopeStep);
        Vector3 tangent = Normalised(tube.path(t1) - tube.path(t0));
        // A path that stands still has no tangent, so z is taken; if `up` runs along the tangent,
        // the x axis replaces it in the cross product below.
        if (Vector3::Dot(tangent, tangent) < 0.5f) tangent = Vector3(0, 0, 1);
        x = Normalised(Vector3::Cross(tube.up, tangent));
        if (Vector3::Dot(x, x) < 0.5f) x = Normalised(Vector3::Cross(Vector3(1, 0, 0), tangent));
        y = Vector3::Cross(tangent, x);
    };
    // The ends get no caps: an end is closed only if its radius falls to 0. `path` and `radius`
    // must be set, while a missing `color` means white.
    Surface(tube.segments, tube.rings, [&](float around, float t) {
        Vector3 x, y;
        frame(t, x, y);
        const Vector3 c = tube.path(t);
        const Vector2 r = tube.radius(t);
        SurfacePoint p;
        p.position = c + x * (r.x * SinTurns(around)) - y * (r.y * CosTurns(around));
        p.inside = c;
        p.color = tube.color ? tube.color(t, around) : Color::white;
        p.uv = Vector2(tube.uv0.x + around * tube.uvSize.x, tube.uv0.y + t * tube.uvSize.y);
        return p;
    });
}

void MeshBuilder::Cone(Vector3 base, Vector3 tip, float radius, Color baseColor, Color tipColor, int segments) {
    TubeShape side;
    side.path = [base, tip](float t) { return Vector3::LerpUnclamped(base, tip, t); };
    side.radius = [radius](float t) { return Vector2(radius * (1.0f - t), radius * (1.0f - t)); };
    side.color = [baseColor, tipColor](float t, float) { return Color::Lerp(baseColor, tipColor, t); };
    side.rings = 3;
    side.segments = segments;
    const Vector3 axis = Normalised(tip - base);
    // Keeps `up` well away from the axis, since the two must not be parallel for the cross product
    // to give a sideways direction.
    side.up = std::fabs(axis.y) > 0.9f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    Tube(side);
    // The base disc, facing away from the tip.
    Vector3 x = Normalised(Vector3::Cross(side.up, axis)), y = Vector3::Cross(axis, x);
    // Row 0 is the rim and row 1 the centre. It uses the same axes as the tube's frame, so the rim
    // meets the cone's edge, but with vertices of its own, which keeps the crease sharp. The inner
    // point lies towards the tip, so the normals face back.
    Surface(segments, 1, [&](float around, float v) {
        SurfacePoint p;
        const float r = radius * (1.0f - v);
        p.position = base + x * (r * SinTurns(around)) - y * (r * CosTurns(around));
        p.inside = base + axis * radius;
        p.color = baseColor;
        return p;
    });
}

void MeshBuilder::Membrane(int columns, int rows, const std::function<SurfacePoint(float u, float v)>& at, Vector3 normalHint,
                           float thickness) {
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        // Passed on as open in u, so slopes at the edges never step outside 0 … 1. No strip joins
        // the two faces; a rim that should look solid needs a piece of its own.
        Surface(columns, rows, [&](float u, float v) {
            SurfacePoint p = at(u, v);
            const float u0 = std::max(0.0f, u - kSlopeStep), u1 = std::min(1.0f, u + kSlopeStep);
            const float v0 = std::max(0.0f, v - kSlopeStep), v1 = std::min(1.0f, v + kSlopeStep);
            Vector3 n = Normalised(Vector3::Cross(at(u1, v).position - at(u0, v).position, at(u, v1).position - at(u, v0).position));
            if (Vector3::Dot(n, n) < 0.5f) n = Normalised(normalHint);
            if (Vector3::Dot(n, normalHint) < 0) n = -n;
            p.position = p.position + n * (sign * thickness * 0.5f);
            // One unit behind this face, so that the sampler turns the two faces' normals opposite
            // ways.
            p.inside = p.position - n * sign;
            return p;
        }, false);
    }
}

void MeshBuilder::Append(const MeshBuilder& other, const engine::Matrix4x4& transform) {
    const auto base = static_cast<std::uint32_t>(positions_.size());
    for (std::size_t i = 0; i < other.positions_.size(); ++i) {
        positions_.push_back(transform.MultiplyPoint3x4(other.positions_[i]));
        // Directions leave out the matrix's translation, and normalising again removes its scale.
        normals_.push_back(Normalised(transform.MultiplyVector(other.normals_[i])));
        colors_.push_back(other.colors_[i]);
        uvs_.push_back(other.uvs_[i]);
    }
    for (std::uint32_t t : other.triangles_) triangles_.push_back(base + t);
}

std::shared_ptr<engine::Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = engine::Mesh::Create(std::move(name));
    // Triangles that collapsed to a line (at the poles of a surface) are dropped.
    std::vector<std::uint32_t> kept;
    // Only indices are filtered. The vertices of dropped triangles stay, so the kept indices need
    // no renumbering.
    kept.reserve(triangles_.size());
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const Vector3 &a = positions_[triangles_[t]], &b = positions_[triangles_[t + 1]], &c = positions_[triangles_[t + 2]];
        const Vector3 cross = Vector3::Cross(b - a, c - a);
        // The cross product is twice the area, so this drops triangles of up to about 5e-8 square
        // units.
        if (Vector3::Dot(cross, cross) <= 1e-14f) continue;
        kept.insert(kept.end(), {triangles_[t], triangles_[t + 1], triangles_[t + 2]});
    }
    mesh->SetVertices(positions_);
    mesh->SetNormals(normals_);
    mesh->SetColors(colors_);
    mesh->SetUV(uvs_);
    mesh->SetTriangles(std::move(kept));
    // Needs normals and triangles in place, so it comes after both are set.
    engine::Primitives::OrientTrianglesToNormals(*mesh);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace content
