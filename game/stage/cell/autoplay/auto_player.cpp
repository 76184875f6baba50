#include "game/stage/cell/autoplay/auto_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/app/random_utils.h"
#include "game/stage/cell/abilities/ability.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/environment/health_power_up_object.h"
#include "game/stage/cell/environment/ice.h"
#include "game/stage/cell/environment/kraken.h"
#include "game/stage/cell/environment/objects_controller.h"
#include "game/stage/cell/environment/puffer.h"
#include "game/stage/cell/environment/sea_current.h"
#include "game/stage/cell/environment/sea_currents_controller.h"
#include "game/stage/cell/environment/sea_weed.h"
#include "game/stage/cell/environment/stamina_power_up_object.h"
#include "game/stage/cell/map.h"
#include "game/stage/cell/moving_creature.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/power_ups_controller.h"

namespace Stage::Cell {

namespace {
// A danger counts for more the nearer it is: its push is divided by the distance to this power.
constexpr float dangerFalloff = 2;
// Prey behind a danger costs this much extra distance per unit of push against it.
constexpr float preyDangerPenalty = 6;
// How much the push away from a creature that can hurt but not eat the player weighs.
constexpr float clearWeight = 0.5f;
// How much the push of a puffer, ice or seaweed weighs against that of a danger.
constexpr float obstacleWeight = 0.6f;
// A kraken weighs more than any creature: its bite is the hardest in the ocean.
constexpr float krakenWeight = 3;
// A sea current's patch is kept clear by this much beyond its edge.
constexpr float currentMargin = 1.5f;
constexpr float currentWeight = 0.5f;
// A power-up the player needs costs this share of its distance, against prey.
constexpr float powerUpCostShare = 0.5f;

Food* FoodOf(const engine::Collider& collider) {
    Food* food = nullptr;
    if (Food::TryGet(collider, food)) return food;
    if (engine::Rigidbody* body = collider.attachedRigidbody()) return body->sceneObject().GetComponent<Food>();
    return nullptr;
}

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

// The push away from something `away` from the player within `radius`: unit at the edge,
// growing as the player comes nearer.
engine::Vector3 Push(engine::Vector3 away, float radius) {
    const float d = away.magnitude();
    if (d >= radius || d <= 0) return engine::Vector3::zero;
    return away / d / std::pow(d / radius, dangerFalloff);
}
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

void AutoPlayer::SeeHazards(Controller& controller) {
    hazards.clear();
    if (!controller.map) return;
    const Map& map = *controller.map;
    for (const auto& objects : map.objectsControllers) {
        if (!objects) continue;
        for (const auto& object : objects->objects) {
            if (!object || !object->activeInHierarchy()) continue;
            const engine::Vector3 at = object->transform().position();
            if (auto* kraken = object->GetComponent<Kraken::Holder>())
                hazards.push_back({kraken->position, krakenRadius, krakenWeight});
            else if (object->GetComponent<Puffer>() || object->GetComponent<Ice>() || object->GetComponent<SeaWeed>())
                hazards.push_back({at, obstacleRadius, obstacleWeight});
        }
    }
    auto* currents = dynamic_cast<SeaCurrentsController*>(map.levelObjectController.get());
    if (!currents || !currents->latest) return;
    const SeaCurrent& current = *currents->latest;
    if (!current.sceneObject().activeInHierarchy() || !current.collider || !current.collider->enabled()) return;
    const engine::Bounds bounds = current.collider->bounds();
    hazards.push_back({bounds.center, std::max(bounds.extents.x, bounds.extents.z) + currentMargin, currentWeight});
}

bool AutoPlayer::NearKraken(engine::Vector3 position) const {
    return std::any_of(hazards.begin(), hazards.end(), [&](const Hazard& hazard) {
        return hazard.weight >= krakenWeight && Flat(position - hazard.position).magnitude() < hazard.radius;
    });
}

bool AutoPlayer::SeePowerUp(Controller& controller, engine::Vector3& at) const {
    const bool hurt = player->HealthState() < hurtHealth;
    const bool tired = player->stamina < tiredStamina * Creature::maxStamina;
    if ((!hurt && !tired) || !controller.powerUpsController) return false;
    const engine::Vector3 from = player->Position();
    float best = lookRadius;
    bool found = false;
    for (const auto& powerUp : controller.powerUpsController->powerUps) {
        if (!powerUp) continue;
        const bool wanted = (hurt && dynamic_cast<const HealthPowerUpObject*>(powerUp.get())) ||
                            (tired && dynamic_cast<const StaminaPowerUpObject*>(powerUp.get()));
        if (!wanted) continue;
        const engine::Vector3 position = powerUp->transform().position();
        const float d = Flat(position - from).magnitude();
        if (d < best) best = d, at = position, found = true;
    }
    return found;
}

engine::Vector3 AutoPlayer::Choose(Controller& controller) {
    const engine::Vector3 at = player->Position();
    SeeHazards(controller);
    engine::Physics::OverlapSphere(at, lookRadius, seen, engine::Physics::AllLayers);
    engine::Vector3 push = engine::Vector3::zero;
    nearestDanger = std::numeric_limits<float>::max();
    for (engine::Collider* collider : seen) {
        Food* food = FoodOf(*collider);
        if (!food || food == player || collider != food->mainCollider.get()) continue;
        const engine::Vector3 away = Flat(at - food->Position());
        if (food->IsDangerousTo(*player)) {
            nearestDanger = std::min(nearestDanger, away.magnitude());
            push += Push(away, fleeRadius);
        } else if (food->Type() == FoodType::Creature && !player->IsEatable(*food)) {
            // A creature it cannot eat still bites, stings or shocks when touched: keep clear.
            push += Push(away, clearRadius) * clearWeight;
        }
    }
    Food* prey = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::Collider* collider : seen) {
        Food* food = FoodOf(*collider);
        if (!food || food == player || !player->IsEatable(*food) || NearKraken(food->Position())) continue;
        const engine::Vector3 to = Flat(food->Position() - at);
        const float d = to.magnitude();
        // Prey that lies towards a danger is worth less.
        const float against = d > 0 ? std::max(0.0f, -engine::Vector3::Dot(to / d, push)) : 0;
        const float cost = d + against * preyDangerPenalty;
        if (cost < best) best = cost, prey = food;
    }
    engine::Vector3 target;
    bool hasTarget = prey != nullptr;
    if (prey) target = prey->Position();
    engine::Vector3 powerUp;
    const bool powerUpSeen = SeePowerUp(controller, powerUp) && !NearKraken(powerUp);
    if (powerUpSeen && (!prey || Flat(powerUp - at).magnitude() * powerUpCostShare < best))
        target = powerUp, hasTarget = true;
    // The ocean's hazards push too, except one that holds the target: the meal is worth it.
    for (const Hazard& hazard : hazards) {
        const bool holdsTarget = hasTarget && Flat(target - hazard.position).magnitude() < hazard.radius &&
                                 hazard.weight < krakenWeight;
        if (!holdsTarget) push += Push(Flat(at - hazard.position), hazard.radius) * hazard.weight;
    }
    engine::Vector3 want = push;
    if (hasTarget) {
        const engine::Vector3 to = Flat(target - at);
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
