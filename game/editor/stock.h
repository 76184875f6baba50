#pragma once
// CreatureEditor::Stock: the editor's own templates: the handle shown on each bone and the pair
// of body-length arrows.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace CreatureEditor {

class Stock : public engine::Behaviour {
    ENGINE_COMPONENT(Stock)
    engine::Ref<engine::SceneObject> boneModel;
    engine::Ref<engine::SceneObject> bodySizeArrowHolder;
};

}  // namespace CreatureEditor
