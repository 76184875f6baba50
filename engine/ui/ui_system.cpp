/*
 * Lays out the root canvases and turns their object trees into a flat list of quads. UpdateLayout
 * should run first, since BuildDrawList reads rectangles and transforms as they stand. A DrawPass
 * walks each canvas depth first, handing group alpha and the mask rectangle down to the children,
 * while Emit transforms, snaps and clips each quad. The atlas fills up during the walk, so the
 * whole list may be drawn more than once.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

namespace {

void LayoutVisit(SceneObject& object) {
    // An inactive object hides its whole subtree from layout, as it does from drawing.
    if (!object.activeInHierarchy()) return;
    if (auto* rt = object.GetComponent<RectTransform>()) {
        if (GridLayoutGroup* grid = rt->parts().grid; grid && grid->enabled()) grid->SetLayout();
        // Applied before the children are visited, so they are laid out against a parent that is
        // already up to date.
        rt->ApplyLayout();
    }
    for (Transform* child : object.transform().children()) LayoutVisit(child->sceneObject());
}

// Takes a point in the element's plane (z = 0) and drops the resulting depth.
Vector2 Apply(const Matrix4x4& m, float x, float y) {
    Vector3 p = m.MultiplyPoint3x4(Vector3(x, y, 0));
    return {p.x, p.y};
}

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give zero size instead of a negative one: 0..10 and 20..30 give
    // x 20 with width 0, and ClipQuad then leaves nothing of an aligned quad.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Bounds(const std::array<Vector2, 4>& p) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& v : p) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Cuts a quad to `clip`. Axis-aligned quads are cut exactly, texture coordinates included;
// others keep the rectangle for the renderer. False when nothing is left.
bool ClipQuad(UiQuad& q, const Rect& clip) {
    Rect bounds = Bounds(q.position);
    // A quad wholly inside passes untouched, so even a rotated one needs no clip rectangle in the
    // renderer.
    if (bounds.xMin() >= clip.xMin() && bounds.xMax() <= clip.xMax() && bounds.yMin() >= clip.yMin() &&
        bounds.yMax() <= clip.yMax())
        return true;
    if (bounds.xMax() <= clip.xMin() || bounds.xMin() >= clip.xMax() || bounds.yMax() <= clip.yMin() ||
        bounds.yMin() >= clip.yMax())
        return false;
    auto& p = q.position;
    // Tests the corners in their usual order, so a quad turned by 90 degrees does not count as
    // aligned and takes the renderer's path, while a mirrored one does count.
    bool aligned = Near(p[0].x, p[1].x) && Near(p[3].x, p[2].x) && Near(p[0].y, p[3].y) && Near(p[1].y, p[2].y);
    if (!aligned) {
        q.clipped = true;
        q.clip = clip;
        return true;
    }
    // Side a is the lower-left corner's, side b the opposite one (they may be swapped by a mirror).
    auto cut = [](float a, float b, float lo, float hi, float ua, float ub, float& na, float& nb, float& nua,
                  float& nub) {
        // Clamps both ends and moves the texture coordinates in proportion. A side from 0 to 100
        // cut at 25, with u from 0 to 1, becomes 25..100 with u 0.25..1. Mirrored, from 100 to 0,
        // the span is -100 and the second end gets u = -75 / -100 = 0.75.
        na = std::clamp(a, lo, hi);
        nb = std::clamp(b, lo, hi);
        float span = b - a;
        nua = ua + (ub - ua) * ((na - a) / span);
        nub = ua + (ub - ua) * ((nb - a) / span);
    };
    float x0, x1, u0, u1, y0, y1, v0, v1;
    cut(p[0].x, p[3].x, clip.xMin(), clip.xMax(), q.uv[0].x, q.uv[3].x, x0, x1, u0, u1);
    cut(p[0].y, p[1].y, clip.yMin(), clip.yMax(), q.uv[0].y, q.uv[1].y, y0, y1, v0, v1);
    // Also drops quads that had no width or height to begin with, before the coordinates divided
    // by their zero span are used.
    if (Near(x0, x1) || Near(y0, y1)) return false;
    q.position = {Vector2(x0, y0), Vector2(x0, y1), Vector2(x1, y1), Vector2(x1, y0)};
    q.uv = {Vector2(u0, v0), Vector2(u0, v1), Vector2(u1, v1), Vector2(u1, v0)};
    return true;
}

// State for drawing one canvas. It borrows the list and the atlas, and `local` is a buffer reused
// from graphic to graphic.
struct DrawPass {
    UiDrawList& list;
    GlyphAtlas& atlas;
    Matrix4x4 toCanvas;
    float basePixelsPerUnit = 1;
    bool worldSpace = false;
    std::vector<UiLocalQuad> local;

    // `alpha` and `clip` are passed by value, so what a group or mask changes here reaches this
    // object's descendants but not its siblings.
    void Visit(SceneObject& object, float alpha, std::optional<Rect> clip) {
        if (!object.activeInHierarchy()) return;
        // Graphics need a rectangle: an object without one draws nothing (a 3D preview model).
        if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
            const UiParts& parts = rt->parts();
            // A group affects its own object's graphics too. Under a parent alpha of 0.5, a group
            // of 0.5 gives 0.25, or 0.5 when it ignores its parents.
            if (CanvasGroup* group = parts.group; group && group->enabled())
                alpha = (group->ignoreParentGroups ? 1.0f : alpha) * group->alpha;
            const Matrix4x4 m = toCanvas * object.transform().localToWorldMatrix();
            for (Graphic* g : parts.graphics) {
                // Zero alpha skips only the graphics: the children are still visited, because a
                // group below may ignore its parents and be visible.
                if (!g->isActiveAndEnabled() || alpha <= 0) continue;
                UiPopulateContext context;
                // A length, so rotation alone does not change the glyph size: 0.6 and 0.8 give 1,
                // and 0 and 1.5 give 1.5.
                float unitScale = std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]);
                context.pixelsPerUnit = basePixelsPerUnit * unitScale;
                context.atlas = &atlas;
                local.clear();
                g->Populate(local, context);
                for (const UiLocalQuad& lq : local) Emit(lq, m, alpha, clip);
            }
            // Comes after the object's own graphics, so a mask clips its descendants and not
            // itself.
            if (RectMask* mask = parts.mask; mask && mask->enabled()) {
                Rect r = rt->rect();
                // A rotated mask clips to the upright box around it, since clip rectangles are
                // axis-aligned in canvas space.
                Rect box = Bounds({Apply(m, r.xMin(), r.yMin()), Apply(m, r.xMin(), r.yMax()),
                                   Apply(m, r.xMax(), r.yMax()), Apply(m, r.xMax(), r.yMin())});
                clip = clip ? Intersect(*clip, box) : box;
            }
        }
        // Children come after their parent and in order, so later ones are drawn on top.
        for (Transform* child : object.transform().children()) Visit(child->sceneObject(), alpha, clip);
    }

    void Emit(const UiLocalQuad& lq, const Matrix4x4& m, float alpha, const std::optional<Rect>& clip) {
        UiQuad q;
        q.color = lq.color;
        q.color.a *= alpha;
        if (q.color.a <= 0) return;
        const Rect& r = lq.rect;
        q.position = {Apply(m, r.xMin(), r.yMin()), Apply(m, r.xMin(), r.yMax()), Apply(m, r.xMax(), r.yMax()),
                      Apply(m, r.xMax(), r.yMin())};
        const Rect& uv = lq.uv;
        q.uv = {Vector2(uv.xMin(), uv.yMin()), Vector2(uv.xMin(), uv.yMax()), Vector2(uv.xMax(), uv.yMax()),
                Vector2(uv.xMax(), uv.yMin())};
        q.kind = lq.kind;
        q.texture = lq.texture;
        // Glyphs on whole pixels: screen canvases, unrotated elements.
        if (lq.snapToPixels && !worldSpace && Near(m[0][1], 0) && Near(m[1][0], 0)) {
            // The whole quad moves by the offset of its lower-left corner, which keeps its size: a
            // corner at (10.3, 5.6) shifts by (-0.3, 0.4). This precedes clipping, so that a cut
            // edge stays exactly on the mask's border.
            Vector2 shift(std::round(q.position[0].x) - q.position[0].x, std::round(q.position[0].y) - q.position[0].y);
            for (Vector2& p : q.position) p += shift;
        }
        if (clip && !ClipQuad(q, *clip)) return;
        list.quads.push_back(q);
    }
};

}  // namespace

void UiSystem::UpdateLayout() {
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        // The canvas is placed first, because the layout of its tree starts from it.
        canvas->UpdatePlacement();
        LayoutVisit(canvas->sceneObject());
    }
}

void UiSystem::BuildDrawList(UiDrawList& list) { BuildDrawList(list, GlyphAtlas::Shared()); }

void UiSystem::BuildDrawList(UiDrawList& list, GlyphAtlas& atlas) {
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    // A full atlas drops glyphs: start it afresh (larger the second time) and draw again.
    for (int attempt = 0;; ++attempt) {
        // Each attempt starts from an empty list, as quads from the previous one hold texture
        // coordinates from before the atlas was reset.
        list.Clear();
        list.glyphAtlas = &atlas;
        for (Canvas* canvas : canvases) {
            UiDrawSection section;
            section.canvas = canvas;
            section.worldSpace = canvas->renderMode == Canvas::RenderMode::WorldSpace;
            section.canvasToWorld = canvas->canvasSpaceToWorld();
            section.firstQuad = list.quads.size();
            // Canvas space is already in pixels on a screen canvas, hence the factor 1; a world
            // canvas supplies its own density for glyphs.
            DrawPass pass{list, atlas, canvas->worldToCanvasSpace(),
                          section.worldSpace ? canvas->dynamicPixelsPerUnit : 1.0f, section.worldSpace, {}};
            pass.Visit(canvas->sceneObject(), 1.0f, std::nullopt);
            // Sections cover consecutive ranges: if the first canvas emits 12 quads, the second
            // section starts at quad 12. A canvas that draws nothing still gets a section, with a
            // count of 0.
            section.quadCount = list.quads.size() - section.firstQuad;
            list.sections.push_back(section);
        }
        // Gives up after the fourth pass and keeps that list even if the atlas is still full, so
        // the loop ends at the cost of missing glyphs.
        if (!atlas.full() || attempt >= 3) break;
        atlas.Reset(attempt > 0);
    }
}

}  // namespace engine
