#pragma once
// Stage::CreatureStagesSave: a creature's save for every stage; the cell stage is the only one.

#include "game/creature/cell_creature_save.h"

namespace Stage {

struct CreatureStagesSave {
    Cell::CreatureSave cell;
};

}  // namespace Stage

template <>
struct Data::Describe<Stage::CreatureStagesSave> {
    static constexpr std::string_view fullName = "Stage.CreatureStagesSave";
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("cell", &R::cell);
    }
};
