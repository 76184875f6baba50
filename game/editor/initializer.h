#pragma once
// CreatureEditor::Initializer: starts the editor scene once it is built: the controller begins
// with the first creature stage; coming from the cell stage, the interstitial shown after
// saving a creature is asked for; then the editor's song plays, looped. Without an audio
// controller (a headless run) there is no music; without an ads controller, no advert.

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

struct Soundtrack;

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
    // The editor's music; none in a run without sound.
    std::shared_ptr<const Soundtrack> soundtrack;
};

}  // namespace CreatureEditor
