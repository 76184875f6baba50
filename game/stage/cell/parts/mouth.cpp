#include "game/stage/cell/parts/mouth.h"

#include "game/stage/cell/creature.h"

namespace Stage::Cell {

void Mouth::Begin(Creature& owner, BuildedUpgrade::Data& data) {
    transform_ = data.transform;
    engine::Vector3 flat = data.transform->position();
    flat.y = 0;
    direction = flat.normalized();
    creature = owner;
    owner.mouth = this;
    OnBegin(data);
}

engine::Vector3 Mouth::Position() const { return transform_->position(); }

}  // namespace Stage::Cell
