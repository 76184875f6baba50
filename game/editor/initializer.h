#pragma once
// CreatureEditor::Initializer: starts the editor scene once it is built: the controller begins
// with the first creature stage. The editor's music and the after-save advert belong to the
// sound and advert parts and are started here once those exist.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace CreatureEditor {

class Controller;

class Initializer : public engine::Behaviour {
    ENGINE_COMPONENT(Initializer)

protected:
    void Start() override;

public:
    // --- set in the scene ---
    engine::Ref<Controller> controller;
    // The first one carries the CreatureStage used.
    std::vector<engine::Ref<engine::SceneObject>> creatureStages;
    engine::Ref<engine::SceneObject> soundtrack;
};

}  // namespace CreatureEditor
