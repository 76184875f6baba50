#pragma once
// Meat: one piece of a dead creature's remains, made from the meat template (tagged "Meat").
// Anyone may eat it; it counts like a bacterium whatever it came from.

#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"
#include "game/stage/cell/food.h"

namespace Stage::Cell {

class Meat : public Food {
    ENGINE_COMPONENT(Meat)
public:
    // Speed of the throw that scatters a new piece.
    static constexpr float throwStrength = 1;

    engine::Vector3 Position() const override;
    void SetPosition(engine::Vector3 value) override;
    int Size() const override { return -2; }
    FoodType Type() const override { return FoodType::Meat; }
    bool IsDangerousTo(Creature&) const override { return false; }
    bool ShouldBeIgnored(Creature&) const override { return false; }
    // Eaten: the piece is destroyed.
    void OnEat(IPredator& predator) override;

    // Velocity = a random horizontal unit direction x throwStrength.
    void ThrowSomewhere();

    // Its physics body (set in the template).
    engine::Ref<engine::Rigidbody> rigidbody;

protected:
    void Awake() override;
};

}  // namespace Stage::Cell
