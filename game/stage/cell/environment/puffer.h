#pragma once
// Puffer: a pufferfish drifting toward the player. Its bounciness shoves whatever hits it; then
// it puffs up (its "active" clip) and shoves again only once the puff has played.

#include "engine/animation/animation_player.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "game/stage/cell/bounciness.h"
#include "game/stage/cell/environment/interactive_object.h"

namespace Stage::Cell {

class Puffer : public InteractiveObject {
    ENGINE_COMPONENT(Puffer)
public:
    static constexpr float beginningSpeed = 3;

    // Drifts along `direction`; its bounciness is on and reports every shove.
    void Begin(engine::Vector3 direction);
    // Bounciness off, "active", then "idle" and bounciness on again.
    engine::Routine Puff();

    // --- set in the template ---
    engine::Ref<engine::AnimationPlayer> animation;
    engine::Ref<Stage::Cell::Bounciness> bounciness;
};

}  // namespace Stage::Cell
