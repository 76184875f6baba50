#pragma once
// The stage stock render-creature builds with. Until the content library's stock (the body
// models, masks and upgrade models of content/) is merged, this is the builder tests' small stock
// (tests/game/builder_stock.h) with a model for every upgrade id of the catalogue: capsule
// bodies of the real layout, flat masks (base: the primary colour; pattern 0 clear, pattern 1 the
// secondary colour) and hook-shaped upgrade models. Needs a running engine.

#include <memory>

namespace Stage {
class StageStock;
}

class StandInStock {
public:
    StandInStock();
    ~StandInStock();

    Stage::StageStock& stock();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
