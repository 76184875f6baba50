#include "game/app/player_creature_data.h"

#include <cassert>

#include "engine/storage/stored_settings.h"
#include "game/app/global_data.h"
#include "game/app/storage.h"
#include "game/creature/creature_helper.h"
#include "game/data/input_limits.h"

PlayerCreatureData::Progress PlayerCreatureData::Progress::Load(std::string_view id) {
    Storage::RequireValidCreatureId(id);
    const std::string text = engine::StoredSettings::Shared().GetString(id, InputLimits::progressText).value_or("");
    if (!text.empty()) {
        Progress stored = TxtUtils::Deserialize<Progress>(text);
        // The cell stage is the only stage, and every reader of the progress counts on its cell
        // stage progress: a text of another stage, or one that reads but lacks it, is as
        // unreadable as a broken one.
        if (stored.stage != 0)
            throw TextShapeError("the stored progress of creature " + std::string(id) + " is of stage " +
                                 std::to_string(stored.stage) + ", but only stage 0 exists");
        if (!dynamic_cast<const Stage::Cell::StageProgress*>(stored.stageProgress.get()))
            throw TextShapeError("the stored progress of creature " + std::string(id) + " has no progress of its stage 0");
        return stored;
    }
    Progress progress;
    progress.SetStage(0, id);
    return progress;
}

PlayerCreatureData::Progress& PlayerCreatureData::Progress::SetStage(int stage_, std::string_view creatureId) {
    stage = stage_;
    stageProgress = GetStageProgress();
    Save(creatureId);
    return *this;
}

std::shared_ptr<Stage::StageProgress> PlayerCreatureData::Progress::GetStageProgress() const {
    if (stage == 0) return std::make_shared<Stage::Cell::StageProgress>();
    return nullptr;
}

void PlayerCreatureData::Progress::Save(std::string_view creatureId) const {
    // The key is the id itself, so it must be one: a key like "i0" would overwrite a cell.
    Storage::RequireValidCreatureId(creatureId);
    engine::StoredSettings::Shared().SetString(creatureId, TxtUtils::Serialize(*this));
}

const std::string& PlayerCreatureData::Progress::CreatureId() {
    assert(GlobalData::playerCreature && "no creature is open");
    return GlobalData::playerCreature->id;
}

PlayerCreatureData::PlayerCreatureData(std::string id_) : id(std::move(id_)), progress(Progress::Load(id)) {}

std::string PlayerCreatureData::FilePath() const { return Storage::GetLocalCreaturesPath(id); }

SaveSlot PlayerCreatureData::SaveSlot() const { return Storage::DeserializeTxt<::SaveSlot>(FilePath()); }

void PlayerCreatureData::Save(const ::SaveSlot& slot) const {
    Storage::SerializeToTxt(FilePath(), slot);
    CreatureHelper::SaveCreatureId(id);
}
