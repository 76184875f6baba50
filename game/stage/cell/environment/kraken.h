#pragma once
// Kraken: a large predator hidden in the sea floor. When the player comes within 15 units it
// rises (its "birth" clip), and its tentacles drag every food they touch toward its body, where
// its jaw kills enemies outright and bites the player hard. After biting the player it sinks
// back for 7.5 s, and rises again once the player is near.

#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "game/stage/cell/environment/interactive_object.h"
#include "game/stage/cell/i_predator.h"

namespace engine {
class Collider;
}

namespace Stage::Cell {

class Controller;
class Food;
class Player;

struct Kraken {
    class Holder;
    class Jaw;
    class Tentacle;
    class TentaclesController;
};

// The kraken itself, on its root; it eats as a predator of size 3.
class Kraken::Holder : public InteractiveObject, public IPredator {
    ENGINE_COMPONENT(Holder)
public:
    // The player must come this close for the kraken to rise.
    static constexpr float distanceToPlayer = 15;
    static constexpr const char* birth = "birth";
    static constexpr float birthLength = 2.5f;
    static constexpr const char* idle = "idle";
    // How long it stays down after biting the player.
    static constexpr float sleepTime = 7.5f;
    static constexpr int predatorSize = 3;

    // Remembers where it lies and the stage's player, and waits for the player to come near.
    void Begin(Controller& controller, engine::Vector3 position_);
    // Sinks (its rise played backward), tentacles off, and waits before it may rise again.
    void PutToSleep();

    // --- set in the template ---
    engine::Ref<engine::AnimationPlayer> animation;
    engine::Ref<Kraken::TentaclesController> tentaclesController;

    engine::Ref<Stage::Cell::Player> player;
    // Where it was placed: the point its tentacles pull toward.
    engine::Vector3 position;

protected:
    int PredatorSize() const override { return predatorSize; }

private:
    engine::Routine WakeUp();
    engine::Routine Sleep();
};

// The mouth: a trigger that eats whatever creature reaches it.
class Kraken::Jaw : public engine::Behaviour {
    ENGINE_COMPONENT(Jaw)
public:
    engine::Ref<Kraken::Holder> holder;

protected:
    // An enemy bleeds and dies, and the kraken stays up; the player is bitten and the kraken
    // sinks.
    void OnTriggerEnter(engine::Collider& other) override;
};

// One trigger of an arm: every food it holds is pulled, through the tentacles' controller.
class Kraken::Tentacle : public engine::Behaviour {
    ENGINE_COMPONENT(Tentacle)
public:
    engine::Ref<Kraken::TentaclesController> controller;

protected:
    void OnTriggerStay(engine::Collider& other) override;
};

// The arms together: they are switched on and off as one, and a food held by several of them
// is pulled once a step.
class Kraken::TentaclesController : public engine::Behaviour {
    ENGINE_COMPONENT(TentaclesController)
public:
    // Units per physics step toward the kraken's body.
    static constexpr float pullStrength = 1.0f / 15.0f;

    // Every tentacle collider on / off.
    void Active();
    void Deactivate();
    // Moves the food toward the kraken by at most 1/15 unit, once per physics step.
    void Pull(Food& food);

    // --- set in the template ---
    engine::Ref<Kraken::Holder> holder;
    std::vector<engine::Ref<engine::Collider>> colliders;

    // The foods already pulled in this physics step.
    std::vector<Food*> foods;

protected:
    // Before this step's contacts are reported.
    void FixedUpdate() override { foods.clear(); }
};

}  // namespace Stage::Cell
