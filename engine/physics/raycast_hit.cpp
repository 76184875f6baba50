/*
 * Chooses the transform a hit stands for, giving null when neither pointer is set.
 */
#include "engine/physics/raycast_hit.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Transform* RaycastHit::transform() const {
    if (rigidbody) return &rigidbody->transform();
    return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
