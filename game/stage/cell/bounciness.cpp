#include "game/stage/cell/bounciness.h"

#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace Stage::Cell {

void Bounciness::OnCollisionEnter(const engine::Collision& collision) {
    if (!active || !collision.rigidbody || collision.contactCount() == 0) return;
    // The contact normal points from the other side towards this one: against it is away.
    collision.rigidbody->AddForce(collision.GetContact(0).normal * -value);
    if (onCollision) onCollision();
}

}  // namespace Stage::Cell
