#pragma once
// Sucker: a mouth that pulls food smaller than its creature into the body. The creature's
// SuckersHolder does the pulling for all its suckers.

#include "engine/core/ref.h"
#include "game/stage/cell/parts/mouth.h"

namespace Stage::Cell {

class SuckersHolder;

class Sucker : public Mouth {
    ENGINE_COMPONENT(Sucker)
public:
    // Not ignored by the owner and smaller than it.
    bool IsEatable(Food& food) const override;
    // Shares the owner's holder, adding it with the first sucker.
    void OnBegin(BuildedUpgrade::Data& data) override;

    engine::Ref<SuckersHolder> holder;

protected:
    // Food it can eat starts being pulled in.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Stage::Cell
