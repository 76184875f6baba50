/*
 * Resolves the other side's transform; without a rigidbody, collider must not be null.
 */
#include "engine/physics/collision.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Transform& Collision::transform() const { return rigidbody ? rigidbody->transform() : collider->transform(); }

}  // namespace engine
