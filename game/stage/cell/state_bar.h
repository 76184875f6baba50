#pragma once
// StateBar: one of the stage's two bars (health, stamina). Its fill is `width` x `height`
// canvas units when full and shrinks from the right as the value falls.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
}

namespace Stage::Cell {

class StateBar : public engine::Behaviour {
    ENGINE_COMPONENT(StateBar)
public:
    static constexpr float width = 768;
    static constexpr float height = 64;

    // `value` is the fraction of full; one outside 0..1 (health below 0 after a killing blow)
    // is drawn as the nearest end.
    void SetValue(float value);

    // The bar's fill rectangle, pivoted on its left edge.
    engine::Ref<engine::RectTransform> rectTransform_;
};

}  // namespace Stage::Cell
