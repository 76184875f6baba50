#include "game/stage/cell/parts/mouth.h"

#include "game/stage/cell/creature.h"

namespace Stage::Cell {

void Mouth::Begin(Creature& owner, BuildedUpgrade::Data& data) {
    transform_ = data.transform;
    // Measured in the creature's own frame, so that a creature assembled away from the origin
    // faces the same way as one assembled at it.
    engine::Vector3 flat = owner.transform().InverseTransformPoint(data.transform->position());
    flat.y = 0;
    direction = flat.normalized();
    creature = owner;
    owner.mouth = this;
    OnBegin(data);
}

engine::Vector3 Mouth::Position() const { return transform_->position(); }

}  // namespace Stage::Cell
