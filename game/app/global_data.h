#pragma once
// GlobalData: the creature the player has opened, and shortcuts into its progress.

#include <cassert>
#include <memory>

#include "game/app/player_creature_data.h"

struct GlobalData {
    // None until the player opens a creature from the main menu.
    static inline std::shared_ptr<PlayerCreatureData> playerCreature;

    static PlayerCreatureData::Progress& Progress() {
        assert(playerCreature && "no creature is open");
        return playerCreature->progress;
    }
    static Stage::StageProgress* StageProgress() { return Progress().stageProgress.get(); }
    // The stage progress as the stage's own type; none if there is none. A wrong type is a
    // programming error.
    template <class T>
    static T* GetStageProgress() {
        Stage::StageProgress* progress = StageProgress();
        if (!progress) return nullptr;
        T* typed = dynamic_cast<T*>(progress);
        assert(typed && "the stage progress is of another stage");
        return typed;
    }
    // The level the player's creature has reached.
    static int Level() {
        Stage::StageProgress* progress = StageProgress();
        assert(progress && "the creature has no stage progress");
        return progress->level;
    }
    static const std::shared_ptr<Stage::Cell::LevelSave>& LevelSave() { return playerCreature->levelSave; }
    static void SetLevelSave(std::shared_ptr<Stage::Cell::LevelSave> value) { playerCreature->levelSave = std::move(value); }
};
