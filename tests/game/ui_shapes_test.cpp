// The skin's drawn shapes: rounded rectangles and soft shadows from the coverage rasteriser,
// and the icons, measured through the quads they draw.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/ui/templates/icon_image.h"
#include "game/ui/templates/rounded_shape.h"
#include "game/ui/templates/ui_look.h"
#include "game_ui_fixture.h"

using engine::Rect;
using engine::Vector2;
using UiTemplates::CoverageQuad;

namespace {

// How much of the point the quads cover (the rasteriser's quads never overlap).
float CoverageAt(const std::vector<CoverageQuad>& quads, Vector2 p) {
    float c = 0;
    for (const CoverageQuad& q : quads)
        if (q.rect.Contains(p)) c += q.coverage;
    return c;
}
float CoveredArea(const std::vector<CoverageQuad>& quads) {
    float area = 0;
    for (const CoverageQuad& q : quads) area += q.rect.width * q.rect.height * q.coverage;
    return area;
}
bool Inside(const Rect& inner, const Rect& outer, float slack = 1e-3f) {
    return inner.xMin() >= outer.xMin() - slack && inner.yMin() >= outer.yMin() - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

TEST(UiRoundedShape, CoversTheRoundedAreaWithSmoothEdgesAndNothingOutside) {
    struct Case {
        Rect rect;
        float radius, pixelsPerUnit;
    };
    for (auto [rect, radius, ppu] : {Case{{0, 0, 300, 90}, 22, 0.667f}, Case{{-50, 20, 200, 200}, 100, 1.0f},
                                     Case{{10, 10, 640, 34}, 17, 2.0f}, Case{{0, 0, 400, 120}, 0, 1.0f}}) {
        SCOPED_TRACE(::testing::Message() << rect.width << "x" << rect.height << " r" << radius << " at " << ppu);
        std::vector<CoverageQuad> quads;
        UiTemplates::RasterizeRoundedRect(quads, rect, radius, ppu);
        const float pixel = 1 / ppu;
        const float expected = rect.width * rect.height - (4 - engine::Pi) * radius * radius;
        // Within the antialiasing: a small part of a pixel along the curved edges.
        EXPECT_NEAR(CoveredArea(quads), expected, 2 * engine::Pi * radius * pixel * 0.05f + expected * 1e-4f);
        bool softEdge = false;
        for (const CoverageQuad& q : quads) {
            EXPECT_TRUE(Inside(q.rect, rect)) << q.rect.x << ", " << q.rect.y;
            EXPECT_GT(q.coverage, 0);
            EXPECT_LE(q.coverage, 1);
            softEdge |= q.coverage < 1;
        }
        EXPECT_EQ(softEdge, radius > 0) << "curved edges are antialiased, straight ones are not";
        EXPECT_FLOAT_EQ(CoverageAt(quads, rect.center()), 1);
        EXPECT_FLOAT_EQ(CoverageAt(quads, {rect.xMin() + pixel * 0.5f, rect.center().y}), 1) << "the straight side";
        EXPECT_EQ(CoverageAt(quads, {rect.xMin() + pixel * 0.5f, rect.yMin() + pixel * 0.5f}), radius > 2 * pixel ? 0 : 1)
            << "the corner beyond the arc";
        // The straight middle is one run of rows, not a quad per row.
        EXPECT_LT(quads.size(), static_cast<std::size_t>(8 + 8 * radius * ppu));
    }
}

TEST(UiRoundedShape, ASoftEdgeFadesAcrossItsWidthAroundTheOutline) {
    const Rect rect{0, 0, 400, 200};
    constexpr float softness = 20;
    std::vector<CoverageQuad> quads;
    UiTemplates::RasterizeRoundedRect(quads, rect, 28, 1.0f, softness);
    for (const CoverageQuad& q : quads) EXPECT_TRUE(Inside(q.rect, {-10, -10, 420, 220})) << q.rect.x << ", " << q.rect.y;
    const float y = rect.center().y;
    EXPECT_FLOAT_EQ(CoverageAt(quads, {-10.5f, y}), 0) << "beyond the blur";
    EXPECT_NEAR(CoverageAt(quads, {-0.5f, y}), 0.5f, 0.06f) << "half on the outline";
    EXPECT_FLOAT_EQ(CoverageAt(quads, {10.5f, y}), 1) << "full inside the blur";
    EXPECT_GT(CoverageAt(quads, {-3.5f, y}), CoverageAt(quads, {-6.5f, y})) << "falling outwards";
}

class UiIconTest : public gametest::GameUiTest {
protected:
    static constexpr float size = 96, gap = 40;
    static constexpr int cells = 24;  // each icon measured on a grid of cells × cells points

    // The icon's rectangle on the screen.
    static Rect ScreenRect(const engine::RectTransform& t) {
        const auto corners = t.GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    // The alpha drawn at each point of the grid over `r`, from the draw list's quads.
    std::vector<float> Coverage(const Rect& r) {
        std::vector<float> grid(cells * cells, 0);
        for (const engine::UiQuad& q : ui->drawList().quads) {
            const Rect box(q.position[0].x, q.position[0].y, q.position[2].x - q.position[0].x, q.position[2].y - q.position[0].y);
            for (int j = 0; j < cells; ++j)
                for (int i = 0; i < cells; ++i)
                    if (box.Contains({r.x + (i + 0.5f) * r.width / cells, r.y + (j + 0.5f) * r.height / cells}))
                        grid[j * cells + i] += q.color.a;
        }
        return grid;
    }
    static float Difference(const std::vector<float>& a, const std::vector<float>& b) {
        float d = 0;
        for (std::size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
        return d / static_cast<float>(a.size());
    }
};

TEST_F(UiIconTest, EachGlyphDrawsItsOwnAntialiasedShapeInsideItsSquare) {
    std::vector<UiTemplates::IconImage*> icons;
    int n = 0;
    for (UiTemplates::IconKind kind : UiTemplates::allIconKinds) {
        UiTemplates::IconImage& icon = UiTemplates::Icon(canvas->transform(), kind, size);
        icon.rectTransform().SetAnchoredPosition({-800 + (n % 10) * (size + gap), 300 - (n / 10) * (size + gap)});
        icons.push_back(&icon);
        ++n;
    }
    Steps(1);
    std::vector<std::vector<float>> grids;
    for (UiTemplates::IconImage* icon : icons) {
        const std::string name(UiTemplates::IconName(icon->kind));
        const Rect r = ScreenRect(icon->rectTransform());
        const Rect around(r.x - gap / 2, r.y - gap / 2, r.width + gap, r.height + gap);
        int quads = 0, soft = 0;
        for (const engine::UiQuad& q : ui->drawList().quads) {
            const Rect box(q.position[0].x, q.position[0].y, q.position[2].x - q.position[0].x, q.position[2].y - q.position[0].y);
            if (!around.Contains(box.center())) continue;
            ++quads;
            soft += q.color.a < UiTemplates::look().icon.a;
            EXPECT_TRUE(Inside(box, r)) << name << " draws outside its square";
        }
        EXPECT_GT(soft, 0) << name << " has antialiased edges";
        const std::vector<float> grid = Coverage(r);
        float covered = 0;
        for (float c : grid) covered += c;
        covered /= static_cast<float>(grid.size());
        EXPECT_GT(covered, 0.04f) << name;
        EXPECT_LT(covered, 0.6f) << name << " is a glyph, not a block";
        for (std::size_t k = 0; k < grids.size(); ++k)
            EXPECT_GT(Difference(grid, grids[k]), 0.03f) << name << " looks like " << UiTemplates::IconName(icons[k]->kind);
        grids.push_back(grid);
    }

    // A glyph changed after it was drawn is drawn anew: the first icon becomes the second.
    icons[0]->kind = icons[1]->kind;
    Steps(1);
    EXPECT_LT(Difference(Coverage(ScreenRect(icons[0]->rectTransform())), grids[1]), 1e-4f);
}

}  // namespace
