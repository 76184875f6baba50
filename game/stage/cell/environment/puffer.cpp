/*
 * Launches the puffer and alternates its bounciness with a puff: a reported collision starts Puff,
 * which keeps the bounciness off for the length of the clip.
 */
#include "game/stage/cell/environment/puffer.h"

#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"

namespace Stage::Cell {

void Puffer::Begin(engine::Vector3 direction) {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetVelocity(direction * beginningSpeed);
    // The callback holds a Ref instead of a bare this, so a collision reported after the puffer is
    // destroyed does nothing.
    bounciness->onCollision = [self = engine::Ref<Puffer>(this)] {
        if (self) self->StartRoutine("Puff", self->Puff());
    };
    bounciness->active = true;
}

engine::Routine Puffer::Puff() {
    bounciness->active = false;
    animation->Play("active");
    const auto* active = animation->GetState("active");
    // Without an "active" state the wait is 0 s instead of a null access.
    const engine::WaitSeconds puff{active ? active->length() : 0.0f};
    co_await puff;
    animation->Play("idle");
    bounciness->active = true;
}

}  // namespace Stage::Cell
