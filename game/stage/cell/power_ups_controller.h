#pragma once
// PowerUpsController: makes the stage's health and stamina power-ups where bubbles pop.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"

namespace Stage::Cell {

class Controller;
class PowerUpObject;

class PowerUpsController : public engine::Behaviour {
    ENGINE_COMPONENT(PowerUpsController)
public:
    struct Data {
        engine::Ref<engine::SceneObject> template_;
    };

    // An unrotated copy of the matching template at `position`.
    engine::SceneObject& CreateHealthPowerUp(engine::Vector3 position);
    engine::SceneObject& CreateStaminaPowerUp(engine::Vector3 position);

    // --- set in the scene ---
    Controller* controller = nullptr;
    Data healthPowerUp, staminaPowerUp;
    // The power-ups it made that wait to be taken: an entry reads as empty once its power-up
    // was taken or vanished, and empty entries are dropped as new power-ups come.
    std::vector<engine::Ref<PowerUpObject>> powerUps;

protected:
    void OnCopied(const engine::CloneMap& clones) override;

private:
    engine::SceneObject& Create(const Data& data, engine::Vector3 position);
};

}  // namespace Stage::Cell
