#include "game/editor/initializer.h"

#include "engine/core/log.h"
#include "game/ads/ads_controller.h"
#include "game/app/scene.h"
#include "game/audio/audio_controller.h"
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
    // Only a creature brought back from the stage was just played and saved: a start from the
    // menu or straight into the editor shows no advert.
    if (Scene::previous == SceneName::CellStage) AdsController::OnSaveCreature();
    if (AudioController::main && soundtrack) AudioController::main->PlaySong(soundtrack, true);
}

}  // namespace CreatureEditor
