/*
 * Turns a save file or the built-in slot into a SaveSlot and stores it in global state as the
 * creature to start with, beside a player creature under the same id.
 */
#include "game/scenes/direct_start.h"

#include <memory>
#include <stdexcept>

#include "engine/storage/files.h"
#include "game/app/global_data.h"
#include "game/creature/creature_helper.h"
#include "game/data/input_limits.h"
#include "game/data/txt_utils.h"
#include "game/stage/cell/initializer.h"

namespace DirectStart {

void Open(const std::optional<std::string>& creatureFile) {
    SaveSlot slot;
    if (creatureFile) {
        const std::string text = engine::Files::ReadAll(*creatureFile, InputLimits::creatureText);
        try {
            slot = TxtUtils::Deserialize<SaveSlot>(text);
        } catch (const std::exception& e) {
            // A parse error gets the path put in front; an error from ReadAll is thrown before the
            // try and passes unchanged.
            throw std::runtime_error(*creatureFile + ": " + e.what());
        }
    } else {
        slot = CreatureHelper::LoadBuildInSlot(defaultCreature);
    }
    Open(std::move(slot));
}

void Open(SaveSlot slot) {
    GlobalData::playerCreature = std::make_shared<PlayerCreatureData>(creatureId);
    GlobalData::playerCreature->progress.SetStage(0);
    Stage::Cell::Initializer::startCreature = Stage::Cell::Initializer::StartCreature{creatureId, std::move(slot)};
}

bool IsOpen() { return GlobalData::playerCreature != nullptr; }

}  // namespace DirectStart
