#pragma once
// MeshBuilder: gathers the pieces of a generated model into one mesh. Every piece is a
// parametric surface (u, v both 0 … 1) sampled on a grid; its normals come from the surface's
// own slopes and point away from a given inner point, and its triangles are turned to face
// the way their normals do. Pieces carry vertex colours (the models' paint) and texture
// coordinates (which the creature body material reads).
//
// Ready-made pieces: ellipsoids, tubes along a curve with a radius profile, cones and flat
// two-sided membranes. All maths is deterministic (see procedural.h).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace content {

class MeshBuilder {
public:
    struct SurfacePoint {
        engine::Vector3 position;
        engine::Vector3 inside;  // a point the surface's normal points away from
        engine::Color color = engine::Color::white;
        engine::Vector2 uv{0, 0};
    };
    using SurfaceFunction = std::function<SurfacePoint(float u, float v)>;

    // A grid of (columns + 1) × (rows + 1) vertices; `closedU` marks a surface whose u = 1
    // edge meets its u = 0 edge (normals are then computed across the seam).
    void Surface(int columns, int rows, const SurfaceFunction& at, bool closedU = true);

    // An ellipsoid (radii along its own axes, turned by `rotation`), coloured by a function of
    // its unit-sphere direction (or one colour).
    void Ellipsoid(engine::Vector3 center, engine::Vector3 radii, engine::Color color, int rings, int segments,
                   engine::Quaternion rotation = engine::Quaternion::identity);
    void Ellipsoid(engine::Vector3 center, engine::Vector3 radii, const std::function<engine::Color(engine::Vector3 direction)>& color,
                   int rings, int segments, engine::Quaternion rotation = engine::Quaternion::identity);

    // A tube along `path(t)`, t = 0 … 1, with a cross-section of half widths `radius(t)`
    // (x across, y up, relative to the path's frame); a radius of 0 closes an end to a point.
    // `up` is the direction the cross-section's y leans towards.
    struct TubeShape {
        std::function<engine::Vector3(float t)> path;
        std::function<engine::Vector2(float t)> radius;
        std::function<engine::Color(float t, float around)> color;
        int rings = 8, segments = 10;
        engine::Vector3 up{0, 1, 0};
        // Texture coordinates: u = uv0.x + around × uvSize.x, v = uv0.y + t × uvSize.y.
        engine::Vector2 uv0{0, 0}, uvSize{1, 1};
    };
    void Tube(const TubeShape& tube);

    // A cone from a base disc (centre, radius) to a tip, closed at its base.
    void Cone(engine::Vector3 base, engine::Vector3 tip, float radius, engine::Color baseColor, engine::Color tipColor, int segments);

    // A thin sheet with both faces: `at(u, v)` gives the sheet's mid surface; its two faces lie
    // `thickness` / 2 to either side along `normalHint`-ward normals.
    void Membrane(int columns, int rows, const std::function<SurfacePoint(float u, float v)>& at, engine::Vector3 normalHint,
                  float thickness);

    // Adds another builder's pieces moved by a matrix.
    void Append(const MeshBuilder& other, const engine::Matrix4x4& transform = engine::Matrix4x4::identity);

    int vertexCount() const { return static_cast<int>(positions_.size()); }
    std::shared_ptr<engine::Mesh> Build(std::string name) const;

private:
    std::vector<engine::Vector3> positions_, normals_;
    std::vector<engine::Color> colors_;
    std::vector<engine::Vector2> uvs_;
    std::vector<std::uint32_t> triangles_;
};

// Deterministic rotations of points (the models' geometry), degrees about one axis.
engine::Vector3 RotateY(engine::Vector3 p, float degrees);
engine::Vector3 RotateX(engine::Vector3 p, float degrees);
engine::Vector3 RotateZ(engine::Vector3 p, float degrees);

}  // namespace content
