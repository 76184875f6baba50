#include "game/stage/cell/autoplay/auto_player.h"

#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/app/random_utils.h"
#include "game/stage/cell/abilities/ability.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/moving_creature.h"
#include "game/stage/cell/player.h"

namespace Stage::Cell {

namespace {
// A danger counts for more the nearer it is: its push is divided by the distance to this power.
constexpr float dangerFalloff = 2;
// Prey behind a danger costs this much extra distance per unit of push against it.
constexpr float preyDangerPenalty = 6;

Food* FoodOf(const engine::Collider& collider) {
    Food* food = nullptr;
    if (Food::TryGet(collider, food)) return food;
    if (engine::Rigidbody* body = collider.attachedRigidbody()) return body->sceneObject().GetComponent<Food>();
    return nullptr;
}

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }
}  // namespace

AutoPlayer::AutoPlayer(Player& player_) : player(&player_), moving(std::make_unique<MovingCreature>(nullptr, player_)) {}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::Step(Controller& controller) {
    if (controller.gameState != Controller::GameState::Playing || player->death) return;
    player->TryBeginMove();
    heading = Choose(controller);
    moving->OnJoystickUpdate({heading.x, heading.z});
    if (nearestDanger < abilityRadius) UseAbilities();
}

engine::Vector3 AutoPlayer::Choose(Controller& controller) {
    (void)controller;
    const engine::Vector3 at = player->Position();
    engine::Physics::OverlapSphere(at, lookRadius, seen, engine::Physics::AllLayers);
    engine::Vector3 push = engine::Vector3::zero;
    nearestDanger = std::numeric_limits<float>::max();
    for (engine::Collider* collider : seen) {
        Food* food = FoodOf(*collider);
        if (!food || food == player || collider != food->mainCollider.get()) continue;
        if (!food->IsDangerousTo(*player)) continue;
        const engine::Vector3 away = Flat(at - food->Position());
        const float d = away.magnitude();
        nearestDanger = std::min(nearestDanger, d);
        if (d < fleeRadius && d > 0) push += away.normalized() / std::pow(d / fleeRadius, dangerFalloff);
    }
    Food* prey = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::Collider* collider : seen) {
        Food* food = FoodOf(*collider);
        if (!food || food == player || !player->IsEatable(*food)) continue;
        const engine::Vector3 to = Flat(food->Position() - at);
        const float d = to.magnitude();
        // Prey that lies towards a danger is worth less.
        const float against = d > 0 ? std::max(0.0f, -engine::Vector3::Dot(to / d, push)) : 0;
        const float cost = d + against * preyDangerPenalty;
        if (cost < best) best = cost, prey = food;
    }
    engine::Vector3 want = push;
    if (prey) {
        const engine::Vector3 to = Flat(prey->Position() - at);
        if (to.sqrMagnitude() > 0) want += to.normalized();
    }
    if (want.sqrMagnitude() < 1e-4f) {
        if (--wanderLeft <= 0) {
            wander = RandomUtils::NormalizedVector3();
            wanderLeft = wanderFrames;
        }
        want = wander;
    }
    return want.normalized();
}

void AutoPlayer::UseAbilities() const {
    for (auto& ability : player->abilities)
        if (ability && !ability->IsInUse()) player->TryBeginAbility(*ability);
}

}  // namespace Stage::Cell
