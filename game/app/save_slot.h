#pragma once
// SaveSlot: the content of one creature's save file.

#include "game/creature/creature_stages_save.h"

class SaveSlot {
public:
    // The cell-stage creature.
    Stage::CreatureSave& Creature() { return stages.cell; }
    const Stage::CreatureSave& Creature() const { return stages.cell; }
    // The save file of GlobalData::playerCreature, or a new slot (a default creature) when the
    // creature has no file yet.
    static SaveSlot Current();

    Stage::CreatureStagesSave stages;
};

template <>
struct Data::Describe<SaveSlot> {
    static constexpr std::string_view fullName = "SaveSlot";
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("stages", &R::stages);
    }
};
