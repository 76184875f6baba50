#pragma once
// Ice: a drifting shard of ice that freezes whatever creature it hits. It is not used up: it
// freezes again on a later hit.

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "game/stage/cell/environment/interactive_object.h"

namespace Stage::Cell {

class Ice : public InteractiveObject {
    ENGINE_COMPONENT(Ice)
public:
    static constexpr float beginningSpeed = 3;

    void Begin(engine::Vector3 direction);

    // The shell of ice the freeze grows round its creature (set in the template).
    engine::Ref<engine::SceneObject> model;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace Stage::Cell
