/*
 * Keeps the queue of enemy creatures for the coming levels. Fill brings it up to the wanted number
 * of levels and AddNew moves it one level on. Both go through Add, which draws an unused id, loads
 * its creature and runs the editor on it for the level. The used ids carry over from level to
 * level, so a kind comes back only after TryWipe has cleared them.
 */
#include "game/creature/cell_stage_progress.h"

#include "game/app/global_data.h"
#include "game/app/global_info.h"
#include "game/creature/creature_helper.h"
#include "game/creature/creature_save_editor.h"
#include "game/creature/creatures_id_factory.h"

namespace Stage {

template <class S, class E>
void StageProgress::CreaturesInfo<S, E>::Fill(StageStock& stageStock, const CreaturesIdFactory& creaturesIdFactory,
                                             int creaturesLevels, int beginningCreatureLevel) {
    const int n = CurrentAmount();
    if (n == creaturesLevels) return;
    if (n < creaturesLevels) {
        // Filled on a copy that is kept only whole: a built-in creature that cannot be read
        // ends the fill with the queue and the used ids as they were.
        CreaturesInfo filled = *this;
        // The n levels already queued are skipped: with a beginning level of 5, 3 levels wanted
        // and n = 1, levels 6 and 7 are added.
        for (int level = beginningCreatureLevel + n; level <= beginningCreatureLevel + creaturesLevels - 1; ++level)
            filled.Add(stageStock, creaturesIdFactory, level);
        *this = std::move(filled);
    }
    GlobalData::Progress().Save();
}

template <class S, class E>
void StageProgress::CreaturesInfo<S, E>::AddNew(StageStock& stageStock, const CreaturesIdFactory& creaturesIdFactory,
                                               int creaturesLevels) {
    // All or nothing, as Fill.
    CreaturesInfo next = *this;
    next.Add(stageStock, creaturesIdFactory, creaturesLevels - 1);
    // One level's worth leaves at the front for the one added at the back: with 2 creatures per
    // level, a queue of 6 grows to 8 and returns to 6.
    for (int i = 0; i < GlobalInfo::stage().creaturesPerLevel() && !next.current.empty(); ++i) next.current.pop_front();
    *this = std::move(next);
}

template <class S, class E>
void StageProgress::CreaturesInfo<S, E>::Add(StageStock& stageStock, const CreaturesIdFactory& creaturesIdFactory,
                                            int creatureLevel) {
    for (int i = 0; i < GlobalInfo::stage().creaturesPerLevel(); ++i) {
        // Must come before the draw, since the loop below could not end once every id is used. It
        // is repeated for each creature because the ids can run out in the middle of a level.
        TryWipe(creaturesIdFactory);
        std::string id;
        do {
            id = creaturesIdFactory.GetId();
        } while (used.Contains(id));
        used.Add(id);
        S save = CreatureHelper::LoadBuildInCreature<S>(id);
        E editor(stageStock, save, creatureLevel);
        editor.Choose();
        current.push_back(std::make_shared<Creature>(id, std::move(save)));
    }
}

template <class S, class E>
void StageProgress::CreaturesInfo<S, E>::TryWipe(const CreaturesIdFactory& creaturesIdFactory) {
    // The queue itself is kept, so an id still waiting in it can be drawn again.
    if (!creaturesIdFactory.IsAnyFreeId(TotalUsed())) used.Clear();
}

template class StageProgress::CreaturesInfo<Cell::CreatureSave, Cell::CreatureSaveEditor>;

}  // namespace Stage
