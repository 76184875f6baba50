#pragma once
// The ids of a stage's built-in enemy creatures: the decimal numbers 0 to BuildedInCreatures - 1.

#include <string>

namespace Stage {

class CreaturesIdFactory {
public:
    virtual ~CreaturesIdFactory() = default;
    virtual int BuildedInCreatures() const = 0;
    // A uniformly random id, from the shared generator.
    std::string GetId() const;
    // Fewer than 80 % of the ids are used.
    bool IsAnyFreeId(int used) const;
};

namespace Cell {
class CreaturesIdFactory : public Stage::CreaturesIdFactory {
public:
    static constexpr int builtInCount = 31;
    int BuildedInCreatures() const override { return builtInCount; }
};
}  // namespace Cell

}  // namespace Stage
