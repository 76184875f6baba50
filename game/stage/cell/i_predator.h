#pragma once
// IPredator: what a food learns of whatever eats it (a creature, the kraken).

namespace Stage::Cell {

// A creature is both food and predator, and its two sizes differ (the size it counts as when
// eaten, and its own size class), so the predator's size is answered through its own slot:
// `Size()` read through an IPredator is `PredatorSize()`.
class IPredator {
public:
    virtual ~IPredator() = default;

    // The predator's size class.
    int Size() const { return PredatorSize(); }

protected:
    virtual int PredatorSize() const = 0;
};

}  // namespace Stage::Cell
