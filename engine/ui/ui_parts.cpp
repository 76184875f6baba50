/*
 * Caches an object's interface components by comparing its current component list with the one
 * seen last time. The returned reference stays the same object, but its contents change when a
 * later Get finds a different list.
 */
#include "engine/ui/ui_parts.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask.h"

namespace engine {

const UiParts& UiPartsCache::Get(const SceneObject& object) {
    scratch_.clear();
    object.GetComponents(scratch_);
    bool same = scratch_ == seen_;
    // Equal addresses are not enough: a reference to a destroyed component no longer yields the
    // pointer in seen_, which forces a rebuild.
    for (std::size_t i = 0; same && i < alive_.size(); ++i) same = alive_[i].get() == seen_[i];
    if (same) return parts_;

    seen_ = scratch_;
    alive_.assign(seen_.begin(), seen_.end());
    parts_ = UiParts{};
    for (Component* c : seen_) {
        // All graphics are kept in component order, which is also their drawing order; of the
        // other kinds the first one found wins.
        if (auto* g = dynamic_cast<Graphic*>(c)) parts_.graphics.push_back(g);
        else if (auto* group = dynamic_cast<CanvasGroup*>(c); group && !parts_.group) parts_.group = group;
        else if (auto* mask = dynamic_cast<RectMask*>(c); mask && !parts_.mask) parts_.mask = mask;
        else if (auto* grid = dynamic_cast<GridLayoutGroup*>(c); grid && !parts_.grid) parts_.grid = grid;
        else if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && !parts_.canvas) parts_.canvas = canvas;
    }
    return parts_;
}

}  // namespace engine
