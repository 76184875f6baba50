#pragma once
// Shapes given by their signed distance (negative inside, in the element's units), drawn as
// UI quads. The shape's bounds are cut into pixel rows, each row into runs of pixels of equal
// coverage, and every run becomes one quad whose alpha is that coverage; a row equal to the
// one below it lengthens that row's quads instead. The distance lets a row step over pixels
// that lie wholly inside or outside, so only the pixels along an edge are measured, and edges
// get the part of each pixel they cover: shapes are antialiased at the size they are shown.

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/ui_draw_list.h"

namespace UiTemplates {

// A part of a shape and how much of it the shape covers (0 … 1).
struct CoverageQuad {
    engine::Rect rect;
    float coverage = 1;
};

// The distance may be a lower bound of the true one (a union or a difference of shapes), never
// more than it.
using ShapeDistance = std::function<float(engine::Vector2)>;

// Steps of coverage that runs are told apart by.
inline constexpr int coverageLevels = 32;
// The most rows or columns a shape is cut into.
inline constexpr int maxRasterPixels = 4096;

// Appends the coverage quads of the shape within `bounds`. `pixelsPerUnit` gives the pixel
// size; a `softness` (in units) wider than a pixel spreads the edge over that width, with a
// smooth fall-off (for shadows).
void RasterizeShape(std::vector<CoverageQuad>& out, const engine::Rect& bounds, const ShapeDistance& distance,
                    float pixelsPerUnit, float softness = 0);

// Appends the quads in `color`, each quad's alpha scaled by its coverage.
void AppendCoverage(std::vector<engine::UiLocalQuad>& out, std::span<const CoverageQuad> quads, engine::Color color);

// Keeps a graphic's coverage quads for the rectangle, pixel size and shape settings they were
// made for, so that a shape that has not changed is not measured again every frame.
class CoverageCache {
public:
    using Key = std::array<float, 8>;
    // The quads for `key`; `rasterize` makes them when the key differs from the last one.
    const std::vector<CoverageQuad>& Get(const Key& key, const std::function<void(std::vector<CoverageQuad>&)>& rasterize);

private:
    Key key_{};
    bool valid_ = false;
    std::vector<CoverageQuad> quads_;
};

}  // namespace UiTemplates
