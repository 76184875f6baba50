#pragma once
// PlayerCreatureData: the creature the player has opened: its id (the name of its save file and
// the stored-settings key of its progress), its progress, and the unfinished cell-stage level
// kept in memory while the player is in another scene.

#include <memory>
#include <string>
#include <string_view>

#include "game/app/save_slot.h"
#include "game/creature/cell_stage_progress.h"

namespace Stage::Cell {
struct LevelSave;
}

class PlayerCreatureData {
public:
    // The creature's progress in the stages, stored under the creature id.
    class Progress {
    public:
        // The stored progress of that creature; a new stage-0 progress (stored at once) when
        // there is none. InvalidCreatureIdError for an id that is not 32 lowercase hex digits;
        // TextShapeError for a stored progress of a stage other than 0, or without a cell stage
        // progress.
        static Progress Load(std::string_view id);
        // A fresh progress for the stage, then the whole progress stored under the id.
        Progress& SetStage(int stage, std::string_view creatureId);
        Progress& SetStage(int stage_) { return SetStage(stage_, CreatureId()); }
        // A new Stage::Cell::StageProgress for stage 0, none for any other stage.
        std::shared_ptr<Stage::StageProgress> GetStageProgress() const;
        void Save() const { Save(CreatureId()); }
        void Save(std::string_view creatureId) const;
        // The id of GlobalData::playerCreature (not of the object it is read on).
        static const std::string& CreatureId();

        // The evolution stage; 0 is the cell stage, the only one.
        int stage = 0;
        std::shared_ptr<Stage::StageProgress> stageProgress;
    };

    // Keeps the id and loads its progress.
    explicit PlayerCreatureData(std::string id);

    // "Creatures/Local/<id>", the save file's name.
    std::string FilePath() const;
    // The creature's save file; engine::FileNotFoundError when it has none.
    ::SaveSlot SaveSlot() const;
    // Writes the slot to the creature's save file, then adds the id to the list of local
    // creatures. The file comes first so that a listed id always has its file: when the write
    // fails (engine::FileError), the list is left as it was.
    void Save(const ::SaveSlot& slot) const;

    const std::string id;
    Progress progress;
    std::shared_ptr<Stage::Cell::LevelSave> levelSave;
};

template <>
struct Data::Describe<PlayerCreatureData::Progress> {
    static constexpr std::string_view fullName = "PlayerCreatureData+Progress";
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("stage", &R::stage);
        f.Add("stageProgress", &R::stageProgress);
    }
};
