#pragma once
// PowerUpsController: makes the stage's health and stamina power-ups where bubbles pop.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"

namespace Stage::Cell {

class Controller;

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

protected:
    void OnCopied(const engine::CloneMap& clones) override;

private:
    static engine::SceneObject& Create(const Data& data, engine::Vector3 position);
};

}  // namespace Stage::Cell
