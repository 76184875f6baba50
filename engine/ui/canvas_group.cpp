#include "engine/ui/canvas_group.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Calls `visit` for every enabled group from `object` up to its root canvas, stopping after
// a group that ignores its parents or when `visit` returns false.
template <class F>
void ForEachGroup(const SceneObject& object, F visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const auto* rt = t->sceneObject().GetComponent<RectTransform>();
        if (!rt) continue;
        const UiParts& parts = rt->parts();
        if (CanvasGroup* g = parts.group; g && g->enabled()) {
            if (!visit(*g)) return;
            if (g->ignoreParentGroups) return;
        }
        if (parts.canvas && parts.canvas->isRootCanvas()) return;
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

}  // namespace engine
