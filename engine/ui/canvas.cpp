/*
 * Keeps track of the enabled canvases, works out their scale and converts between world space and
 * drawing space. `Awake` and the UI's frame step both go through `UpdatePlacement`, which turns
 * `scaleFactor` into a screen canvas's Transform and size and lays out its subtree again when that
 * size changes. `worldToCanvasSpace` uses the same scale, so the two agree while the placement is
 * up to date.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Non-owning pointers: `OnEnable` adds a canvas and `OnDisable` must remove it, or the draw order
// would read a dead one. Being a local static, the list exists by its first use.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// The sibling indices from the scene root down to `t`: comparing these orders by hierarchy.
std::vector<int> HierarchyPath(const Transform& t) {
    std::vector<int> path;
    for (const Transform* at = &t; at; at = at->parent()) path.push_back(at->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}
}  // namespace

void Canvas::Awake() {
    // `rectTransform()` dereferences the component without a check, so one has to exist from here
    // on.
    if (!GetComponent<RectTransform>()) sceneObject().AddComponent<RectTransform>();
    UpdatePlacement();
}

void Canvas::OnEnable() { EnabledCanvases().push_back(this); }

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

RectTransform& Canvas::rectTransform() const { return *GetComponent<RectTransform>(); }

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so a canvas does not count itself; a disabled canvas above is passed
    // over.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->sceneObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
    // At least one pixel, since a zero-sized window would give log2(0), which is minus infinity.
    float w = static_cast<float>(std::max(1, Screen::width()));
    float h = static_cast<float>(std::max(1, Screen::height()));
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(w / referenceResolution.x, h / referenceResolution.y);
    // Blending logarithms treats doubling and halving as equal and opposite: 3840 × 540 on a 1920
    // × 1080 reference gives 1 and -1, which at 0.5 blend to 0 and a scale of 1. Blending the
    // plain ratios 2 and 0.5 would give 1.25.
    float logWidth = std::log2(w / referenceResolution.x);
    float logHeight = std::log2(h / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

void Canvas::UpdatePlacement() {
    if (renderMode != RenderMode::ScreenSpaceOverlay) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    float s = scaleFactor();
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    Transform& t = transform();
    Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0);
    if (t.localPosition() != centre) t.SetLocalPosition(centre);
    if (t.localRotation() != Quaternion::identity) t.SetLocalRotation(Quaternion::identity);
    if (t.localScale() != Vector3(s, s, s)) t.SetLocalScale({s, s, s});
    rt->anchorMin_ = rt->anchorMax_ = Vector2::zero;
    rt->pivot_ = {0.5f, 0.5f};
    // With no parent rectangle the anchored position is the Transform's local position.
    rt->anchoredPosition_ = {centre.x, centre.y};
    rt->writtenLocal_ = {centre.x, centre.y};
    rt->written_ = true;
    // A 2560 × 1440 screen at scale 4/3 gives 1920 × 1080 units.
    if (rt->sizeDelta_ != screen / s) {
        rt->sizeDelta_ = screen / s;
        rt->LayoutSubtree();
    }
}

Matrix4x4 Canvas::worldToCanvasSpace() const {
    Matrix4x4 toLocal = transform().worldToLocalMatrix();
    if (renderMode == RenderMode::WorldSpace) return toLocal;
    float s = scaleFactor();
    // Scales local units about the screen centre: with scale 2 on 1920 × 1080, local (100, 0)
    // lands on pixel (1160, 540).
    Matrix4x4 screen = Matrix4x4::TRS(Vector3(Screen::width() * 0.5f, Screen::height() * 0.5f, 0),
                                      Quaternion::identity, Vector3(s, s, s));
    return screen * toLocal;
}

Matrix4x4 Canvas::canvasSpaceToWorld() const {
    return renderMode == RenderMode::WorldSpace ? transform().localToWorldMatrix() : Matrix4x4::identity;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    struct Entry {
        Canvas* canvas;
        std::vector<int> path;
    };
    std::vector<Entry> entries;
    // Paths are built once per canvas here, not at each comparison in the sort.
    for (Canvas* c : EnabledCanvases())
        if (c->isRootCanvas()) entries.push_back({c, HierarchyPath(c->transform())});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        bool aScreen = a.canvas->renderMode == RenderMode::ScreenSpaceOverlay;
        bool bScreen = b.canvas->renderMode == RenderMode::ScreenSpaceOverlay;
        if (aScreen != bScreen) return !aScreen;
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        // Compares index by index, so {0, 2} comes before {1}.
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.canvas);
    return out;
}

}  // namespace engine
