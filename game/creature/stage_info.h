#pragma once
// Stage::StageInfo: the fixed numbers of a stage: enemy kinds per level, DNA points per level,
// levels, and the folder name of its packaged data. GlobalInfo::stage() is the running one.

#include <string>

namespace Stage {

class StageInfo {
public:
    // DNA points of a stage: start + level x perLevel.
    class DnaPoints {
    public:
        DnaPoints(int start_, int perLevel_) : start(start_), perLevel(perLevel_) {}
        // For the player's level (GlobalData::Level()).
        int GetAmount() const;
        int GetAmount(int level) const { return start + level * perLevel; }
        // At the last level of the running stage.
        int GetMax() const;

        const int start;
        const int perLevel;
    };

    virtual ~StageInfo() = default;
    virtual int creaturesPerLevel() const = 0;
    // A new DnaPoints on each read.
    virtual DnaPoints DNA() const = 0;
    virtual int levelsAmount() const = 0;
    virtual std::string name() const = 0;
};

namespace Cell {
class StageInfo : public Stage::StageInfo {
public:
    static constexpr int dnaAtStart = 25;
    static constexpr int dnaPerLevel = 4;

    int creaturesPerLevel() const override { return 2; }
    DnaPoints DNA() const override { return DnaPoints(dnaAtStart, dnaPerLevel); }
    int levelsAmount() const override { return 30; }
    std::string name() const override { return "Cell"; }
};
}  // namespace Cell

}  // namespace Stage
