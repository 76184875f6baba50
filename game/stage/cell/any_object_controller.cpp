/*
 * Picks places for new objects by drawing random directions around the player and testing each
 * against the bodies there until one is free or the draws run out.
 */
#include "game/stage/cell/any_object_controller.h"

#include <vector>

#include "engine/physics/physics.h"
#include "game/app/layer.h"
#include "game/app/random_utils.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/player.h"

namespace Stage::Cell {

engine::Vector3 AnyObjectController::GetRandomPosition() const {
    // With no controller or player set, the ring is centred on the world origin.
    const engine::Vector3 centre = controller && controller->player ? controller->player->Position() : engine::Vector3::zero;
    engine::Vector3 candidate;
    for (int draw = 0; draw < maxPositionDraws; ++draw) {
        candidate = centre + RandomUtils::NormalizedVector3() * distance;
        if (!IsOccupied(candidate)) break;
    }
    return candidate;
}

bool AnyObjectController::IsOccupied(engine::Vector3 position) {
    // Shared by all calls so that its storage is reused between draws; only the returned count
    // matters here.
    static std::vector<engine::Collider*> found;
    return engine::Physics::OverlapSphere(position, occupiedRadius, found, Layer::body) > 0;
}

}  // namespace Stage::Cell
