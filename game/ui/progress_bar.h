#pragma once
// ProgressBar: a filled bar whose right edge moves in from the full width as the progress
// falls: at 0.25 three quarters of the bar are hidden. The full bar is the bar as it was made
// (its right edge may sit inset in a frame); it is measured when the bar wakes or starts, or
// at the first SetProgress before that.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
}

class ProgressBar : public engine::Behaviour {
    ENGINE_COMPONENT(ProgressBar)
    // A progress outside 0..1 is taken as the nearest end.
    void SetProgress(float value);

protected:
    void Awake() override;
    void Start() override;

public:
    // The filled rectangle; it stretches across the bar's frame, its right edge moved in.
    engine::Ref<engine::RectTransform> bar;
    // The bar's full width, measured when the bar is made.
    float width = 0;

private:
    void Measure();
    bool measured_ = false;
    float fullRightEdge_ = 0;  // the right edge's offset of the full bar
};
