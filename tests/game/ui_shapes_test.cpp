// The skin's drawn shapes: rounded rectangles, soft shadows and the icons, measured by the
// alpha their quads put on the screen (textured quads through their pictures).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/templates/icon_image.h"
#include "game/ui/templates/rounded_shape.h"
#include "game/ui/templates/ui_look.h"
#include "game_ui_fixture.h"

using engine::Rect;
using engine::UiLocalQuad;
using engine::Vector2;

namespace {

// A picture's alpha at a texture coordinate, bilinear on its full-size pixels.
float PictureAlpha(const engine::Texture& t, Vector2 uv) {
    // Pixel centres lie at half coordinates, hence the half-pixel shift: on a picture 4 pixels
    // wide, uv.x 0.5 gives x 1.5, an even mix of pixels 1 and 2. The clamp holds points in the
    // outermost half pixel to the edge pixel.
    const float x = std::clamp(uv.x * t.width() - 0.5f, 0.0f, t.width() - 1.0f);
    const float y = std::clamp(uv.y * t.height() - 0.5f, 0.0f, t.height() - 1.0f);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    // On the last pixel x0 + 1 would lie past the picture, so the neighbour falls back to the
    // pixel itself.
    const int x1 = std::min(x0 + 1, t.width() - 1), y1 = std::min(y0 + 1, t.height() - 1);
    const float fx = x - x0, fy = y - y0;
    auto a = [&](int px, int py) { return t.GetPixel32(px, py).a / 255.0f; };
    return (a(x0, y0) * (1 - fx) + a(x1, y0) * fx) * (1 - fy) + (a(x0, y1) * (1 - fx) + a(x1, y1) * fx) * fy;
}

// The alpha the quads, drawn in order, leave at a point.
float AlphaAt(const std::vector<UiLocalQuad>& quads, Vector2 p) {
    float alpha = 0;
    for (const UiLocalQuad& q : quads) {
        if (!q.rect.Contains(p)) continue;
        float a = q.color.a;
        // A quad without a picture counts with its colour's alpha over its whole rectangle.
        if (q.kind == engine::UiTextureKind::Texture && q.texture) {
            // The point's fraction of the rectangle is carried over to the uv rectangle, so a
            // mirrored quad, whose uv width or height is negative, needs no case of its own.
            const Vector2 f{(p.x - q.rect.x) / q.rect.width, (p.y - q.rect.y) / q.rect.height};
            a *= PictureAlpha(*q.texture, {q.uv.x + f.x * q.uv.width, q.uv.y + f.y * q.uv.height});
        }
        // Each quad covers its share of what is still uncovered: two quads of alpha 0.5 leave
        // 0.75, and nothing drawn over full alpha raises it above 1.
        alpha += a * (1 - alpha);
    }
    return alpha;
}

// The drawn area: the alpha summed over a grid of `step`-sized cells around `bounds`.
float DrawnArea(const std::vector<UiLocalQuad>& quads, const Rect& bounds, float step) {
    float area = 0;
    // Samples sit in the middle of their cells. The grid reaches 4 units past the bounds on each
    // side, so that anything drawn outside adds to the area and shows up as a difference.
    for (float y = bounds.yMin() - 4 + step / 2; y < bounds.yMax() + 4; y += step)
        for (float x = bounds.xMin() - 4 + step / 2; x < bounds.xMax() + 4; x += step) area += AlphaAt(quads, {x, y});
    return area * step * step;
}

// Compares the drawn area with the exact one, then probes single points, since an area alone could
// hide a gap in one place made up for by an overflow in another.
TEST(UiRoundedShape, CoversTheRoundedAreaAndNothingOutside) {
    struct Case {
        Rect rect;
        float radius;
    };
    // The last case asks for a radius of 60 on a rectangle only 40 high, more than half its
    // shorter side, so the checks go by what RoundedRadius returns and not by the radius asked
    // for.
    for (auto [rect, radius] : {Case{{0, 0, 300, 90}, 22}, Case{{-50, 20, 200, 200}, 100}, Case{{10, 10, 640, 34}, 17},
                                Case{{0, 0, 400, 120}, 0}, Case{{0, 0, 100, 40}, 60}}) {
        SCOPED_TRACE(::testing::Message() << rect.width << "x" << rect.height << " r" << radius);
        std::vector<UiLocalQuad> quads;
        UiTemplates::AppendRoundedRect(quads, rect, radius, engine::Color(0.2f, 0.5f, 0.6f, 1));
        EXPECT_LE(quads.size(), 9u) << "a rounded rectangle is nine quads at most";
        const float r = UiTemplates::RoundedRadius(rect, radius);
        // Each corner's r × r square keeps only a quarter circle, so the four together lose (4 −
        // π)r². For 300 × 90 and r 22 that is 27000 − 415, about 26585, with a tolerance of about
        // 266.
        const float expected = rect.width * rect.height - (4 - engine::Pi) * r * r;
        EXPECT_NEAR(DrawnArea(quads, rect, 0.5f), expected, 0.01f * expected);
        EXPECT_FLOAT_EQ(AlphaAt(quads, rect.center()), 1);
        // A quarter of a unit to either side of the edge the alpha must be exactly 1 and 0: a
        // straight side leaves no room for a soft ramp.
        EXPECT_FLOAT_EQ(AlphaAt(quads, {rect.xMin() + 0.25f, rect.center().y}), 1) << "the straight side";
        EXPECT_EQ(AlphaAt(quads, {rect.xMin() - 0.25f, rect.center().y}), 0) << "beyond the side";
        // This point is √2(r − 1) from the arc's centre, which is beyond the arc once r exceeds
        // about 3.4; the check below therefore starts above 4.
        const float cornerAlpha = AlphaAt(quads, {rect.xMin() + 1, rect.yMin() + 1});
        if (r > 4) {
            EXPECT_EQ(cornerAlpha, 0) << "the corner beyond the arc";
        } else if (r == 0) {
            EXPECT_EQ(cornerAlpha, 1) << "a square corner";
        }
        // A point on the arc's diagonal, one unit inside it and one outside.
        const Vector2 centre{rect.xMin() + r, rect.yMin() + r}, diagonal{-0.7071f, -0.7071f};
        // The limits are 0.9 and 0.1 instead of 1 and 0 because the arc, unlike the straight
        // sides, has antialiased pixels close to it.
        if (r > 4) {
            EXPECT_GT(AlphaAt(quads, centre + diagonal * (r - 1)), 0.9f);
            EXPECT_LT(AlphaAt(quads, centre + diagonal * (r + 1)), 0.1f);
        }
    }
}

// The blur lies wholly inside the outline: alpha is 0 at the edge, about a half 10 units in and
// full from 20 units on.
TEST(UiRoundedShape, ASoftEdgeFadesInFromItsOutline) {
    const Rect rect{0, 0, 400, 200};
    constexpr float blur = 20;
    std::vector<UiLocalQuad> quads;
    UiTemplates::AppendSoftRoundedRect(quads, rect, 38, blur, engine::Color(0, 0, 0, 1));
    const float y = rect.center().y;
    EXPECT_EQ(AlphaAt(quads, {-0.5f, y}), 0) << "outside the outline";
    EXPECT_NEAR(AlphaAt(quads, {blur / 2, y}), 0.5f, 0.05f) << "half way in";
    EXPECT_NEAR(AlphaAt(quads, {blur + 1, y}), 1, 0.01f) << "past the blur";
    EXPECT_GT(AlphaAt(quads, {blur * 0.75f, y}), AlphaAt(quads, {blur * 0.25f, y})) << "rising inwards";
    // The corner fades along its diagonal the same way as a side does across.
    const Vector2 arcCentre{38, 38}, diagonal{-0.7071f, -0.7071f};
    // 38 − 10 = 28 units from the arc's centre is 10 units inside the arc, the same depth as the
    // half-way point of the side.
    EXPECT_NEAR(AlphaAt(quads, arcCentre + diagonal * (38 - blur / 2)), 0.5f, 0.05f);
}

class UiIconTest : public gametest::GameUiTest {
protected:
    static constexpr float size = 96, gap = 40;
    static constexpr int cells = 24;  // each icon measured on a grid of cells × cells points

    // Corners 0 and 2 are diagonal opposites, which describes the rectangle as long as the
    // transform is not rotated.
    static Rect ScreenRect(const engine::RectTransform& t) {
        const auto corners = t.GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    // The draw list's quads whose middle lies in `area`, as local quads of the screen.
    std::vector<UiLocalQuad> QuadsIn(const Rect& area) {
        std::vector<UiLocalQuad> quads;
        for (const engine::UiQuad& q : ui->drawList().quads) {
            UiLocalQuad l;
            l.rect = {q.position[0].x, q.position[0].y, q.position[2].x - q.position[0].x, q.position[2].y - q.position[0].y};
            // A quad belongs to the area by its middle alone; one that merely reaches in from
            // outside is left out.
            if (!area.Contains(l.rect.center())) continue;
            l.uv = {q.uv[0].x, q.uv[0].y, q.uv[2].x - q.uv[0].x, q.uv[2].y - q.uv[0].y};
            l.color = q.color;
            l.kind = q.kind;
            l.texture = q.texture;
            quads.push_back(l);
        }
        return quads;
    }
    // Gives 24 × 24 = 576 alphas, row by row from the rectangle's lowest y. Points are fractions
    // of the rectangle, so grids of icons in different places can be compared cell by cell.
    std::vector<float> Coverage(const Rect& r) {
        const std::vector<UiLocalQuad> quads = QuadsIn(r);
        std::vector<float> grid;
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i)
                grid.push_back(AlphaAt(quads, {r.x + (i + 0.5f) * r.width / cells, r.y + (j + 0.5f) * r.height / cells}));
        return grid;
    }
    // The mean difference per cell, from 0 for equal grids to 1. Both grids need the same length,
    // and it must not be zero.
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
        // Ten icons to a row, 136 units apart: icon 12 lands at x −528, y 164.
        icon.rectTransform().SetAnchoredPosition({-800 + (n % 10) * (size + gap), 300 - (n / 10) * (size + gap)});
        icons.push_back(&icon);
        ++n;
    }
    Steps(1);
    std::vector<std::vector<float>> grids;
    for (UiTemplates::IconImage* icon : icons) {
        const std::string name(UiTemplates::IconName(icon->kind));
        const Rect r = ScreenRect(icon->rectTransform());
        // The margin brings in quads drawn just beside the square, which a search of the square
        // alone would miss.
        const Rect around(r.x - gap / 2, r.y - gap / 2, r.width + gap, r.height + gap);
        const std::vector<UiLocalQuad> quads = QuadsIn(around);
        // Without quads the loop below would pass with nothing checked.
        ASSERT_FALSE(quads.empty()) << name;
        for (const UiLocalQuad& q : quads) {
            EXPECT_TRUE(q.rect.xMin() >= r.xMin() - 0.5f && q.rect.xMax() <= r.xMax() + 0.5f && q.rect.yMin() >= r.yMin() - 0.5f &&
                        q.rect.yMax() <= r.yMax() + 0.5f)
                << name << " draws outside its square";
            EXPECT_TRUE(q.color == UiTemplates::look().icon) << name << " in the skin's icon colour";
        }
        const std::vector<float> grid = Coverage(r);
        float covered = 0;
        for (float c : grid) covered += c;
        covered /= static_cast<float>(grid.size());
        // The limits amount to about 23 and 346 fully covered cells of the 576.
        EXPECT_GT(covered, 0.04f) << name;
        EXPECT_LT(covered, 0.6f) << name << " is a glyph, not a block";
        // Counts partly transparent pixels over the whole of each picture, so a glyph made only of
        // plain quads gives 0 and fails.
        int soft = 0;
        for (const UiLocalQuad& q : quads)
            if (q.texture)
                for (const engine::Color32 c : q.texture->GetPixels32()) soft += c.a > 0 && c.a < 255;
        EXPECT_GT(soft, 0) << name << " has antialiased edges";
        // The grid is stored only after this loop, so each pair of icons is compared once and no
        // icon with itself. grids[k] belongs to icons[k].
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
