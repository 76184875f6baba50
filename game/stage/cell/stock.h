#pragma once
// Stage::Cell::Stock: the templates the stage's code copies into play, set in the scene.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Stage::Cell {

class Stock : public engine::Behaviour {
    ENGINE_COMPONENT(Stock)
public:
    engine::Ref<engine::SceneObject> blood;      // a blood stain
    engine::Ref<engine::SceneObject> healthBar;  // an enemy's floating health bar
    engine::Ref<engine::SceneObject> bubble;
    engine::Ref<engine::SceneObject> ice;
    engine::Ref<engine::SceneObject> puffer;
    std::vector<engine::Ref<engine::SceneObject>> seaWeeds;
    engine::Ref<engine::SceneObject> kraken;
    engine::Ref<engine::SceneObject> seaCurrent;
};

}  // namespace Stage::Cell
