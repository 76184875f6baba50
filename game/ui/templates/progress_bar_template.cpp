/*
 * Nests an accent-coloured fill in a rounded track, then adds the ProgressBar to the track and
 * points it at the fill's rectangle.
 */
#include "game/ui/templates/progress_bar_template.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/progress_bar.h"
#include "game/ui/templates/rounded_image.h"
#include "game/ui/templates/ui_look.h"

namespace UiTemplates {

ProgressBar& BuildProgressBar(engine::Transform& parent, engine::Vector2 size) {
    const Look& l = look();
    // A height of 40 gives an inset of 5.6 and a fill radius of 20 - 5.6 = 14.4, so both outlines
    // curve around the same centres.
    const float inset = std::max(3.0f, size.y * 0.14f);
    RoundedImage& track = Rounded(parent, "Progress Bar", size, l.track, size.y / 2);
    track.raycastTarget = false;
    RoundedImage& fill = Rounded(track.transform(), "Fill", size, l.accent, size.y / 2 - inset);
    fill.rectTransform().StretchToParent(inset);
    fill.raycastTarget = false;
    auto& bar = track.sceneObject().AddComponent<ProgressBar>();
    bar.bar = &fill.rectTransform();
    return bar;
}

}  // namespace UiTemplates
