#pragma once
// Stage::StageProgress: the player's creature's progress in a stage: the number of levels won.
// The cell stage's kind adds the queue of enemy kinds of the coming levels (CreaturesInfo).

#include <deque>
#include <memory>
#include <string>

#include "game/data/hash_set.h"
#include "game/data/simple_set.h"
#include "game/data/type_info.h"

namespace Stage {

class StageStock;
class CreaturesIdFactory;
namespace Cell {
class StageProgress;
}

// One enemy kind of the queue: the built-in creature's id and the variant made for its level.
// Entries are equal when their ids are.
template <class TCreatureSave>
struct CreaturesInfoCreature {
    CreaturesInfoCreature() = default;
    CreaturesInfoCreature(std::string id_, TCreatureSave save_) : id(std::move(id_)), save(std::move(save_)) {}
    bool operator==(const CreaturesInfoCreature& other) const { return id == other.id; }

    std::string id;
    TCreatureSave save;
};

class StageProgress {
public:
    // The enemy kinds met in a stage: the built-in ids already picked (so that one is not picked
    // twice until the set is wiped) and the kinds of the coming levels, lowest level first.
    template <class TCreatureSave, class TCreatureSaveEditor>
    class CreaturesInfo {
    public:
        using Creature = CreaturesInfoCreature<TCreatureSave>;

        int CurrentAmount() const { return static_cast<int>(current.size()); }
        int TotalUsed() const { return used.Count(); }
        // Tops the queue up to `creaturesLevels` levels of kinds, starting at level
        // beginningCreatureLevel, then saves the player's progress; nothing when it is full.
        void Fill(StageStock& stageStock, const CreaturesIdFactory& creaturesIdFactory, int creaturesLevels,
                  int beginningCreatureLevel);
        // After a won level: kinds for the top level join, the lowest level's kinds leave.
        void AddNew(StageStock& stageStock, const CreaturesIdFactory& creaturesIdFactory, int creaturesLevels);
        // The queue's entries in order, for the population.
        SimpleSet<std::shared_ptr<Creature>> CurrentToSimpleSet() const { return SimpleSet<std::shared_ptr<Creature>>(current); }

        HashSet<std::string> used;
        std::deque<std::shared_ptr<Creature>> current;

    private:
        // Picks creaturesPerLevel unused built-in kinds and adjusts each to `creatureLevel`.
        void Add(StageStock& stageStock, const CreaturesIdFactory& creaturesIdFactory, int creatureLevel);
        // Empties `used` once 80 % or more of the built-in ids are in it.
        void TryWipe(const CreaturesIdFactory& creaturesIdFactory);
    };

    StageProgress() = default;
    virtual ~StageProgress() = default;

    // level / levelsAmount: 0 at the start, 1 when the stage is won.
    float Progress() const;

    // The number of levels won.
    int level = 0;
};

}  // namespace Stage

template <>
struct Data::Describe<Stage::StageProgress> {
    static constexpr std::string_view fullName = "Stage.StageProgress";
    // Its descriptor is in cell_stage_progress.h, which every reader of progress texts includes.
    using Derived = Data::TypeList<Stage::Cell::StageProgress>;
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("level", &R::level);
    }
};

template <class S>
struct Data::Describe<Stage::CreaturesInfoCreature<S>> {
    static constexpr std::string_view fullName = "Stage.StageProgress+CreaturesInfo`2+Creature";
    static constexpr bool generic = true;
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("id", &R::id);
        f.Add("save", &R::save);
    }
};

template <class S, class E>
struct Data::Describe<Stage::StageProgress::CreaturesInfo<S, E>> {
    static constexpr std::string_view fullName = "Stage.StageProgress+CreaturesInfo`2";
    static constexpr bool generic = true;
    template <class R>
    static void Fields(FieldList<R>& f) {
        f.Add("used", &R::used);
        f.Add("current", &R::current);
    }
};
