/*
 * Puts the shade's Image and the BlockerWindow on one object, on an overlay canvas of its own, and
 * returns the window with that object switched off.
 */
#include "game/ui/templates/blocker_layer_template.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/blocker_window.h"
#include "game/ui/templates/ui_look.h"

namespace UiTemplates {

BlockerWindow& BuildBlockerLayer() {
    engine::Canvas& canvas = OverlayCanvas("Blocker Canvas", blockerSortingOrder);
    engine::RectTransform& layer = Area(canvas.transform(), "Blocker", {0, 0});
    layer.StretchToParent();
    auto& shade = layer.sceneObject().AddComponent<engine::Image>();
    shade.color = look().shade;
    auto& blocker = layer.sceneObject().AddComponent<BlockerWindow>();
    // Only the layer is switched off here, not the canvas above it.
    layer.sceneObject().SetActive(false);
    return blocker;
}

}  // namespace UiTemplates
