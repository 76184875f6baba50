/*
 * Instantiates the health or stamina template at the given place and records the copy's
 * PowerUpObject.
 */
#include "game/stage/cell/power_ups_controller.h"

#include <cassert>

#include "game/stage/cell/controller.h"
#include "game/stage/cell/environment/power_up_object.h"

namespace Stage::Cell {

engine::SceneObject& PowerUpsController::CreateHealthPowerUp(engine::Vector3 position) { return Create(healthPowerUp, position); }

engine::SceneObject& PowerUpsController::CreateStaminaPowerUp(engine::Vector3 position) { return Create(staminaPowerUp, position); }

// The controller is a raw pointer, so it goes through the clone map instead of still naming the
// original's controller.
void PowerUpsController::OnCopied(const engine::CloneMap& clones) { controller = clones.Remap(controller); }

engine::SceneObject& PowerUpsController::Create(const Data& data, engine::Vector3 position) {
    assert(data.template_ && "a power-up without its template");
    engine::SceneObject& made = engine::Instantiate(*data.template_, position, engine::Quaternion::identity);
    // Entries turn empty by themselves, but this is where they leave the list.
    std::erase_if(powerUps, [](const engine::Ref<PowerUpObject>& powerUp) { return !powerUp; });
    // A copy without a PowerUpObject is still returned, just not recorded.
    if (auto* powerUp = made.GetComponent<PowerUpObject>()) powerUps.emplace_back(powerUp);
    return made;
}

}  // namespace Stage::Cell
