/*
 * Measures the full bar once, then shows progress by shifting its right edge.
 */
#include "game/ui/progress_bar.h"

#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"

void ProgressBar::Awake() { Measure(); }
void ProgressBar::Start() { Measure(); }

void ProgressBar::Measure() {
    if (measured_ || !bar) return;
    // SetProgress moves the edge, so measuring again would take a shortened bar for the full one.
    measured_ = true;
    width = bar->rect().width;
    fullRightEdge_ = bar->offsetMax().x;
}

void ProgressBar::SetProgress(float value) {
    Measure();  // a bar set before it was first shown
    if (!bar) return;
    // At width 200, progress 0.25 hides 150.
    const float hidden = (1 - engine::Mathf::Clamp01(value)) * width;
    bar->SetOffsetMax({fullRightEdge_ - hidden, bar->offsetMax().y});
}
