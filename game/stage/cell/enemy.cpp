/*
 * Turns what an enemy senses into one shared heading, `direction`, which RunUpdate hands to Move.
 * React chooses between flight and pursuit. Follow sets target and huntingMouth together;
 * LoseTarget clears both and searches the surroundings, so losing one prey can start the next
 * chase. A blocked way replaces the heading with a detour. Begin(position) subscribes the
 * abilities that InvokeEvent later fires, so it has to run on the copy that will swim, not on the
 * enemy it was copied from.
 */
#include "game/stage/cell/enemy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/app/layer.h"
#include "game/app/random_utils.h"
#include "game/stage/cell/abilities/ability.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/effects/stun.h"
#include "game/stage/cell/parts/mouth.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/sensor.h"
#include "game/stage/cell/stock.h"

namespace Stage::Cell {

namespace {
constexpr float degreesPerRadian = 57.29578f;
// A flight scatters by up to this many degrees.
constexpr float runAwayVariation = 90;

// Steering happens in the x-z plane, so a difference in height must not count towards a heading.
engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }
}  // namespace

// --- the creature's ---

engine::Renderer* Enemy::Renderer() const { return renderer.get(); }

void Enemy::Begin(CreatureBuilder& creatureBuilder, std::span<const std::shared_ptr<BuildedUpgrade>> buildedUpgrades) {
    // The call is qualified because the override returns the cached field, which is what is being
    // filled here.
    renderer = Creature::Renderer();
    // SetSize multiplies these by the body scale, so they have to be read while the body is
    // unscaled.
    if (mainCollider) unscaledExtents = mainCollider->bounds().extents;
    Creature::Begin(creatureBuilder, buildedUpgrades);
}

void Enemy::OnCreateInteractiveUpgrades(const std::shared_ptr<BuildedUpgrade>& upgrade,
                                        const std::vector<engine::Ref<InteractiveUpgrade>>& list) {
    // Other upgrades leave the mouths alone; a new jaw replaces the whole list.
    if (upgrade->schema->bodyPart != BodyPart::Jaw) return;
    mouths.clear();
    for (const auto& part : list)
        if (auto* m = dynamic_cast<Mouth*>(part.get())) mouths.emplace_back(m);
}

void Enemy::SetSize(int value) {
    Creature::SetSize(value);
    const float s = BodyScale();
    // The radius is taken off the distance because the sphere itself reaches that much further. At
    // scale 2 with half-extents 0.5 wide and 1 long, the radius is 0.8 and the distance 2 + 2 -
    // 0.8 = 3.2; the sphere's front ends 4 from the centre, 2 beyond the body's front.
    sphereRaycastRadius = s * unscaledExtents.x * probeWidthFactor;
    sphereRaycastDistance = defaultRayDistance + s * unscaledExtents.z - sphereRaycastRadius;
    // The sensing radius is the same for every size.
    if (sensor) sensor->transform().SetLocalScale(engine::Vector3::one / s);
}

void Enemy::SetHealth(float value) {
    Creature::SetHealth(value);
    // Tested after the base call, so an enemy that is dead by then gets no new bar.
    if (death) return;
    if (health < maxHealth) {
        // The first wound makes the bar; later wounds only resize it.
        if (!healthBar) {
            healthBar = &engine::Instantiate(*controller->stock->healthBar, &transform(), false);
            healthBarParent = &healthBar->transform();
            // The coloured strip is expected on the first child. Without one spriteRenderer stays
            // null and UpdateHealthBar does nothing.
            if (healthBarParent->childCount() > 0)
                spriteRenderer = healthBarParent->GetChild(0).sceneObject().GetComponent<engine::SpriteRenderer>();
        }
        UpdateHealthBar();
    } else if (healthBar) {
        // All three references are dropped with the object, and the empty healthBar lets the next
        // wound make a new one.
        engine::Destroy(*healthBar);
        healthBar = nullptr;
        healthBarParent = nullptr;
        spriteRenderer = nullptr;
    }
}

void Enemy::UpdateHealthBar() {
    if (!spriteRenderer) return;
    const float f = health / maxHealth;
    // Narrowing alone would shrink the strip towards its middle, so it is also shifted left by
    // half the lost width. At a quarter of the health it is 0.8 wide and centred at -1.2, which
    // keeps its left end at -1.6, as at full health.
    spriteRenderer->size.x = healthBarWidth * f;
    spriteRenderer->transform().SetLocalPosition({-(1 - f) * healthBarWidth / 2, 0, 0});
}

void Enemy::Eat(Food& food) {
    Creature::Eat(food);
    LoseTarget();
}

void Enemy::Feed(Food& food, float takedHealth) {
    Creature::Feed(food, takedHealth);
    // Compares addresses, so only the stage's own player counts; the stun falls on this enemy, not
    // on the player.
    const bool player = controller && controller->player.get() == &food;
    if (player && mouth && mouth->EatsPrey()) TryAddEffect(std::make_shared<Stage::Cell::Stun>(*this));
}

void Enemy::OnEat(IPredator& predator) {
    if (death) return;
    // Recorded before the base call, so whatever that call sets off already finds the eater.
    eater = &predator;
    Creature::OnEat(predator);
}

bool Enemy::ShouldBeIgnored(Creature& creature) const { return death || Creature::ShouldBeIgnored(creature); }

void Enemy::Die() {
    Creature::Die();
    // Taken out of the population before the object is destroyed, so that it is not stepped
    // afterwards.
    if (controller && controller->creaturesController) CreaturesController().RemoveCreature(*this);
    engine::Destroy(sceneObject());
}

void Enemy::OnBeginBlind() {
    if (sensor) sensor->Disable();
    LoseTarget();
}

void Enemy::OnEndBlind() {
    if (sensor) sensor->Enable();
}

// --- life ---

void Enemy::CreateSensor(const engine::SceneObject& sensorTemplate) {
    engine::SceneObject& copy = engine::Instantiate(sensorTemplate, &transform(), true);
    // It senses around the enemy's centre, whatever the template's own place.
    copy.transform().SetLocalPosition(engine::Vector3::zero);
    Sensor* s = copy.GetComponent<Sensor>();
    // A template without the behaviour still yields a working sensor.
    if (!s) s = &copy.AddComponent<Sensor>();
    s->Begin(*this);
    sensor = s;
}

void Enemy::Begin(engine::Vector3 position) {
    SetPosition(position);
    transform().SetPosition(position);
    const float r = RandomUtils::Value();
    engine::Vector3 toPlayer = controller && controller->player ? controller->player->Position() - position : engine::Vector3::forward;
    // The random r weighs x against z, so the heading varies but stays in the player's quadrant.
    // For a player at (10, 0, 10) from here, r = 0.5 gives 45 degrees and r = 0.25 gives
    // atan2(2.5, 7.5), about 18. Without a player the heading is 0.
    const float heading = std::atan2(toPlayer.x * r, toPlayer.z * (1 - r)) * degreesPerRadian;
    SetRotation(heading);
    targetRotY = heading;
    direction = GetDirection(heading);
    // Both speeds are divided in place, so this Begin must run once per copy: a second call would
    // slow it again. At size 2 the turning speed is divided by 1.5.
    speed /= reducedSpeed;
    if (size > 0) rotationSpeed /= 1 + static_cast<float>(size) * turningLossPerSize;
    TryBeginMove();
    for (auto& ability : abilities)
        if (ability) ability->AssignToEnemyEvent(*this);
    PlayOneTimeAnimations();
    // Emptied so that they cannot be played a second time.
    oneTimeAnimations.clear();
}

void Enemy::RunUpdate(bool runAll) {
    // Aiming comes before the probe, so the probe tests the way to the target and a detour can
    // still override it in the same step.
    if (target) PointTarget();
    else if (huntingMouth) LoseTarget();  // the target is gone without a word: the chase ends
    if (runAll) TryUpdateDirection();
    Move(direction);
}

void Enemy::PointTarget() {
    const engine::Vector3 to = Flat(target->Position() - Position());
    // With the target exactly above or below there is no heading to take, and the old one is kept.
    if (to.sqrMagnitude() > 0) direction = to.normalized();
}

// --- targets ---

bool Enemy::React(Food& food) {
    // Danger is judged first: a food that is both dangerous and eatable is fled from.
    if (food.IsDangerousTo(*this)) {
        RunAway(food);
        return true;
    }
    if (IsEatable(food)) {
        TryFollow(food);
        // True even when TryFollow keeps the present target; the answer only says that the food
        // matters.
        return true;
    }
    return false;
}

void Enemy::UpdateTarget(Food& food) {
    if (!React(food)) LoseTarget();
}

void Enemy::RunAway(Food& food) {
    LoseTarget();
    const engine::Vector3 away = RandomUtils::AddVariation(Flat(Position() - food.Position()), runAwayVariation);
    if (away.sqrMagnitude() > 0) direction = away.normalized();
    InvokeEvent(onRunAway);
}

void Enemy::TryFollow(Food& food) {
    if (IsHuntig()) return;
    Mouth* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    const engine::Vector3 at = food.Position();
    for (auto& m : mouths) {
        if (!m) continue;
        const float d = engine::Vector3::Distance(m->Position(), at);
        if (d < best) best = d, nearest = m.get();
    }
    // Without a target the distance is the largest float, so the first prey wins. With the target
    // 4 away, a prey at 3 takes over and one at 4 does not. The same food can also pass to a
    // nearer mouth.
    if (nearest && best < GetDistanceToTarget()) Follow(food, *nearest);
}

void Enemy::Follow(Food& food, Mouth& m) {
    target = &food;
    // Needs target to be set already. The event comes last, so its action sees the complete chase.
    PointTarget();
    huntingMouth = &m;
    SetFront(m.direction);
    InvokeEvent(onFollow);
}

float Enemy::GetDistanceToTarget() const {
    if (!target || !huntingMouth) return std::numeric_limits<float>::max();
    return engine::Vector3::Distance(target->Position(), huntingMouth->Position());
}

void Enemy::LoseTarget() {
    // Kept only to compare addresses in the search, so that the prey just dropped is not picked
    // again; it is never dereferenced.
    const Food* oldTarget = target.get();
    target = nullptr;
    huntingMouth = nullptr;
    ResetFront();
    targetRotY = lastRotY;
    // Fired before the search, whose own onFollow would otherwise come first.
    InvokeEvent(onLoseTarget);
    TryFindTarget(oldTarget);
}

void Enemy::TryFindTarget(const Food* oldTarget) {
    if (death) return;
    // Shared by every enemy: the pass only reads it and follows what it finds.
    static std::vector<engine::Collider*> found;
    engine::Physics::OverlapSphere(Position(), Sensor::radius, found, Layer::body);
    // Iterates over a private copy, because following fires an ability, and a search started from
    // there would refill `found` under the loop.
    const std::vector<engine::Collider*> near = found;
    for (engine::Collider* collider : near) {
        if (collider == mainCollider.get()) continue;
        Food* food = nullptr;
        // The enemy may have colliders besides its main one, hence the second test against itself.
        if (!Food::TryGet(*collider, food) || food == oldTarget || food == this) continue;
        // Each TryFollow accepts only a nearer prey, so the pass settles on the nearest.
        if (IsEatable(*food)) TryFollow(*food);
    }
}

// --- obstacles ---

void Enemy::TryUpdateDirection() {
    if (CastRay(direction)) GetNewDirection();
}

bool Enemy::CastRay(engine::Vector3 along) const {
    engine::RaycastHit hit;
    // The sweep starts inside the enemy's own body, which would otherwise block it.
    const engine::Rigidbody* self[] = {rigidbody.get()};
    const engine::IgnoredBodies ignored = rigidbody ? engine::IgnoredBodies(self) : engine::IgnoredBodies();
    if (!engine::Physics::SphereCast(Position(), sphereRaycastRadius, along, hit, sphereRaycastDistance, Layer::obstacle,
                                     engine::QueryTriggerInteraction::Ignore, ignored))
        return false;
    Food* food = nullptr;
    if (!hit.collider || !Food::TryGet(*hit.collider, food)) return true;
    // Smaller food never blocks, eatable or not. For an enemy of size 2, a food of size 1 is swum
    // through, and one of size 2 blocks unless it can be eaten.
    if (food->Size() >= Size()) return !IsEatable(*food);
    return false;
}

void Enemy::GetNewDirection() {
    // The half turn is an integer division: a = 65 gives -65, -32, 32, 65 and -180.
    const int a = engine::Random::Range(minDetour, maxDetour);
    float turns[] = {static_cast<float>(-a), static_cast<float>(-(a / 2)), static_cast<float>(a / 2), static_cast<float>(a),
                     turnBack};
    // A Fisher-Yates shuffle. The upper bound of Range is excluded, so i + 1 lets an element stay
    // in place and makes every order equally likely.
    for (int i = static_cast<int>(std::size(turns)) - 1; i > 0; --i)
        std::swap(turns[i], turns[engine::Random::Range(0, i + 1)]);
    const float heading = targetRotY;
    for (float turn : turns)
        if (IsDirectionAvailable(heading + turn)) return;
}

bool Enemy::IsDirectionAvailable(float rotY) {
    const engine::Vector3 d = GetDirection(rotY);
    // A blocked heading changes nothing, so the caller can go on to the next turn.
    if (CastRay(d)) return false;
    targetRotY = rotY;
    direction = d;
    if (target) LoseTarget();
    return true;
}

// --- events ---

void Enemy::Add(std::optional<std::vector<Action>>& list, Action action) {
    if (!list) {
        list.emplace();
        list->reserve(1);
    }
    list->push_back(std::move(action));
}

void Enemy::InvokeEvent(const std::optional<std::vector<Action>>& list) {
    if (!list || list->empty()) return;
    engine::Renderer* shown = Renderer();
    if (!shown || !shown->isVisible()) return;
    // The upper bound is excluded, so three subscribers give 0, 1 or 2; the empty list was turned
    // away above.
    const int chosen = engine::Random::Range(0, static_cast<int>(list->size()));
    // The action may subscribe or end abilities: call a copy of it.
    const Action action = (*list)[static_cast<std::size_t>(chosen)];
    action();
}

void Enemy::OnCopied(const engine::CloneMap& clones) {
    Creature::OnCopied(clones);
    // A copy has not been eaten, whatever happened to the enemy it was made from.
    eater = nullptr;
    onRunAway.reset();
    onFollow.reset();
    onLoseTarget.reset();
}

}  // namespace Stage::Cell
