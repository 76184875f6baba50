#pragma once
// Stage::Cell::StageProgress: the cell stage's progress: the levels won and the queue of enemy
// kinds of the coming levels.

#include "game/creature/cell_creature_save.h"
#include "game/creature/stage_progress.h"

namespace Stage::Cell {

class CreatureSaveEditor;

class StageProgress : public Stage::StageProgress {
public:
    using CreaturesInfo = Stage::StageProgress::CreaturesInfo<Stage::Cell::CreatureSave, Stage::Cell::CreatureSaveEditor>;

    CreaturesInfo creaturesInfo;
};

}  // namespace Stage::Cell

// Built once, in cell_stage_progress.cpp.
extern template class Stage::StageProgress::CreaturesInfo<Stage::Cell::CreatureSave, Stage::Cell::CreatureSaveEditor>;

template <>
struct Data::Describe<Stage::Cell::StageProgress> {
    static constexpr std::string_view fullName = "Stage.Cell.StageProgress";
    using Base = Stage::StageProgress;
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("creaturesInfo", &R::creaturesInfo);
    }
};
