#include "game/editor/initializer.h"

#include "engine/core/log.h"
#include "game/editor/controller.h"
#include "game/editor/creature_stage.h"

namespace CreatureEditor {

void Initializer::Start() {
    if (!controller || creatureStages.empty() || !creatureStages.front()) {
        engine::Log::Error("the editor scene has no controller or creature stage");
        return;
    }
    auto* stage = creatureStages.front()->GetComponent<CreatureStage>();
    if (!stage) {
        engine::Log::Error("the editor's first creature stage carries no CreatureStage");
        return;
    }
    controller->Begin(*stage);
}

}  // namespace CreatureEditor
