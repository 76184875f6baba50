#pragma once
// Bubble: a bubble drifting toward the player. A sharp body part (a spike) pops it, once: it may
// free a health power-up, a stamina power-up or a bacterium.

#include "engine/math/math.h"
#include "game/stage/cell/environment/interactive_object.h"

namespace Stage::Cell {

class BubblesController;

class Bubble : public InteractiveObject {
    ENGINE_COMPONENT(Bubble)
public:
    // What a pop frees, drawn against cumulative odds: 10 % health, 10 % stamina, 30 % a
    // bacterium, 50 % nothing.
    static constexpr float healthPowerUpOdds = 0.1f;
    static constexpr float staminaPowerUpOdds = 0.2f;
    static constexpr float bacteriumOdds = 0.5f;
    static constexpr float beginningSpeed = 3;

    enum class Drop { HealthPowerUp, StaminaPowerUp, Bacterium, Nothing };
    static Drop DropFor(float r);

    void Begin(BubblesController& controller, engine::Vector3 direction);
    // Frees its drop, plays its sound and is deleted; later pops do nothing.
    void Pop();

    BubblesController* bubblesController = nullptr;
    bool deleted = false;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCopied(const engine::CloneMap& clones) override;
};

}  // namespace Stage::Cell
