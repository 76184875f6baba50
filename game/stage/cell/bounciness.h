#pragma once
// Bounciness: throws bodies back from the creature or object that they touch (the spinner,
// puffers). Added on first use, then switched by `active`.

#include <functional>

#include "engine/core/behaviour.h"

namespace Stage::Cell {

class Bounciness : public engine::Behaviour {
    ENGINE_COMPONENT(Bounciness)
public:
    // Push force against the contact normal.
    static constexpr float value = 1000;

    bool active = false;
    std::function<void()> onCollision;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace Stage::Cell
