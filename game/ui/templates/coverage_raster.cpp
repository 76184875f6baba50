/*
 * Turns a signed distance into coverage quads and those into coloured UI quads. RasterizeShape
 * walks a pixel grid over the bounds row by row, AppendCoverage tints what it made, and
 * CoverageCache keeps the result for the last key, so the walk is skipped while the key stays the
 * same.
 */
#include "game/ui/templates/coverage_raster.h"

#include <algorithm>
#include <cmath>

namespace UiTemplates {

namespace {
// Pixels [from, to) of a row, all at one coverage level.
struct Run {
    int from = 0, to = 0, level = 0;
    bool operator==(const Run&) const = default;
};
}  // namespace

void RasterizeShape(std::vector<CoverageQuad>& out, const engine::Rect& bounds, const ShapeDistance& distance,
                    float pixelsPerUnit, float softness) {
    if (bounds.width <= 0 || bounds.height <= 0 || !distance) return;
    const float pixel = 1.0f / std::max(pixelsPerUnit, 1e-4f);
    const int columns = std::clamp(static_cast<int>(std::ceil(bounds.width / pixel)), 1, maxRasterPixels);
    const int rows = std::clamp(static_cast<int>(std::ceil(bounds.height / pixel)), 1, maxRasterPixels);
    // The counts are rounded up, so cells shrink to fill the bounds exactly: a width of 10.5 at
    // one pixel per unit gives 11 columns of about 0.95. At the upper limit they grow instead.
    const float columnWidth = bounds.width / static_cast<float>(columns);
    const float rowHeight = bounds.height / static_cast<float>(rows);
    // The width over which an edge goes from covered to clear.
    const float edge = std::max(pixel, softness);
    const bool smooth = softness > pixel;

    std::vector<Run> previous, current;
    std::size_t previousFirst = 0;  // the previous row's first quad in `out`
    int previousRow = 0;            // the row that quad starts at
    for (int j = 0; j < rows; ++j) {
        current.clear();
        const float y = bounds.y + (static_cast<float>(j) + 0.5f) * rowHeight;
        for (int i = 0; i < columns;) {
            const float d = distance({bounds.x + (static_cast<float>(i) + 0.5f) * columnWidth, y});
            float c = std::clamp(0.5f - d / edge, 0.0f, 1.0f);
            if (smooth) c = c * c * (3 - 2 * c);
            const int level = static_cast<int>(std::lround(c * coverageLevels));
            // Beyond half an edge the coverage is 0 or 1, and the distance changes by at most
            // the way travelled: that many more pixels share this one's level.
            int count = 1;
            // With an edge and a column width of 1, d = -5.5 gives sure = 5, so this pixel and the
            // next 5 share level 32 after one measurement. The limit is applied before the cast,
            // so a huge distance still fits an int.
            if (const float sure = std::fabs(d) - 0.5f * edge; sure > 0)
                count += static_cast<int>(std::min(sure / columnWidth, static_cast<float>(columns)));
            count = std::min(count, columns - i);
            if (!current.empty() && current.back().level == level)
                current.back().to = i + count;
            else
                current.push_back({i, i + count, level});
            i += count;
        }
        if (j > 0 && current == previous) {
            // The last drawn row's quads are the tail of `out`. Their first row stays in
            // previousRow while equal rows follow: begun at row 3, they are 5 + 1 - 3 = 3 rows
            // high after row 5.
            for (std::size_t k = previousFirst; k < out.size(); ++k)
                out[k].rect.height = static_cast<float>(j + 1 - previousRow) * rowHeight;
            continue;
        }
        previousFirst = out.size();
        previousRow = j;
        for (const Run& run : current) {
            // Clear runs make no quad but stay in `current`, because the comparison with the next
            // row needs the whole row.
            if (run.level == 0) continue;
            out.push_back({{bounds.x + static_cast<float>(run.from) * columnWidth, bounds.y + static_cast<float>(j) * rowHeight,
                            static_cast<float>(run.to - run.from) * columnWidth, rowHeight},
                           static_cast<float>(run.level) / coverageLevels});
        }
        std::swap(previous, current);
    }
}

void AppendCoverage(std::vector<engine::UiLocalQuad>& out, std::span<const CoverageQuad> quads, engine::Color color) {
    if (color.a <= 0) return;
    for (const CoverageQuad& q : quads) {
        engine::UiLocalQuad local;
        local.rect = q.rect;
        local.color = color;
        local.color.a *= q.coverage;
        out.push_back(local);
    }
}

const std::vector<CoverageQuad>& CoverageCache::Get(const Key& key,
                                                    const std::function<void(std::vector<CoverageQuad>&)>& rasterize) {
    // One result is kept, so a new key overwrites the quads that an earlier returned reference
    // points to.
    if (!valid_ || key != key_) {
        quads_.clear();
        rasterize(quads_);
        key_ = key;
        valid_ = true;
    }
    return quads_;
}

}  // namespace UiTemplates
