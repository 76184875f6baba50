#pragma once
// SeaCurrent: a flat patch of water with scrolling arrows. One life: it fades in for 60 physics
// steps, sweeps every creature inside it along its flow for 90 steps, fades out for 60 and is
// hidden and handed back to its pool. The arrows scroll at a speed proportional to its opacity.

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "game/stage/cell/environment/interactive_object.h"

namespace engine {
class Collider;
class Material;
}  // namespace engine

namespace Stage::Cell {

class Controller;
class SeaCurrentsController;

class SeaCurrent : public InteractiveObject {
    ENGINE_COMPONENT(SeaCurrent)
public:
    // Texture scroll per physics step at full strength.
    static constexpr float arrowMovementSpeed = 1.0f / 15.0f;
    // Physics steps of one life: fading in, pushing, fading out.
    static constexpr int fadingTime = 60;
    static constexpr int time = 90;
    static constexpr int lifeTime = fadingTime + time + fadingTime;
    // The velocity a creature inside is given, units per second.
    static constexpr float pushVelocity = 5;

    // Shown at `position`, turned to a whole-degree heading, and its life begun.
    void Begin(Controller& controller, engine::Vector3 position);
    // The colour's alpha and the arrows' speed.
    void Fade(float alpha);

    // --- set in the template ---
    engine::Ref<engine::Collider> collider;

    // --- state ---
    float arrowPosition = 0;
    float arrowSpeed = 0;
    engine::Color color;
    engine::Vector3 direction = engine::Vector3::right;
    engine::Material* material = nullptr;
    engine::Ref<SeaCurrentsController> seaCurrentsController;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnCopied(const engine::CloneMap& clones) override;

private:
    engine::Routine Fading();
};

}  // namespace Stage::Cell
