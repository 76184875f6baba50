/*
 * Runs the life of one creature: health, stamina, size, movement, effects and abilities. Each
 * physics step lets the running effects act, then turns lastRotY towards targetRotY and moves the
 * creature along its front, at rates asked of the current behaviour. Steering goes through Move to
 * that behaviour; the default one calls Rotate and switches spinning on or off, and BeginBehaviour
 * and EndBehaviour swap it for others. Damage, healing and feeding all pass through SetHealth,
 * which calls Die at zero. Begin with a controller must come before anything that reaches other
 * parts of the stage.
 */
#include "game/stage/cell/creature.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/animation/animation_player.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "game/app/math_utils.h"
#include "game/creature/body_builder.h"
#include "game/creature/creature_builder.h"
#include "game/stage/cell/abilities/ability.h"
#include "game/stage/cell/blood_stain.h"
#include "game/stage/cell/bounciness.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/effects/blind.h"
#include "game/stage/cell/effects/effect_cleaner.h"
#include "game/stage/cell/effects/hunt.h"
#include "game/stage/cell/effects/suck.h"
#include "game/stage/cell/meat_controller.h"
#include "game/stage/cell/parts/interactive_upgrade.h"
#include "game/stage/cell/parts/jaw.h"
#include "game/stage/cell/parts/mouth.h"
#include "game/stage/cell/parts/proboscis.h"
#include "game/stage/cell/stock.h"

namespace Stage::Cell {

namespace {
constexpr float degreesPerRadian = 57.29578f;
constexpr float halfTurn = 180;

engine::Quaternion Heading(float rotY) { return engine::Quaternion::Euler(0, rotY, 0); }
}  // namespace

// --- nested types ---

void Creature::DefaultBehaviour::Move(engine::Vector3 direction) {
    // Rotate sets the new target and tells whether the heading is already close enough to it; if
    // not, the creature turns in a spin until it is.
    if (creature->Rotate(direction)) creature->EndSpinning();
    else creature->BeginSpinning();
}

void Creature::AnimatedObjectsHolder::Play(std::string_view name) {
    for (auto& player : animations)
        if (player) player->Play(name);
}

// A part with no idle clip is stopped instead, or its move clip would play on while the creature
// rests.
void Creature::AnimatedObjectsHolder::PlayIdle() {
    if (hasIdle) {
        Play("idle");
        return;
    }
    for (auto& player : animations)
        if (player) player->Stop();
}

// --- life ---

Creature::Creature() : defaultBehaviour(std::make_shared<DefaultBehaviour>(*this)) {
    behaviour = defaultBehaviour.get();
    effects.reserve(1);
}

// A copy must not share its behaviour with the source: the default one holds a pointer to its
// creature and would steer the wrong one. Running effects belong to the source too, so the copy
// starts with none, unstunned and not recharging.
void Creature::OnCopied(const engine::CloneMap& clones) {
    Food::OnCopied(clones);
    auto own = std::make_shared<DefaultBehaviour>(*defaultBehaviour);
    own->creature = this;
    defaultBehaviour = std::move(own);
    behaviour = defaultBehaviour.get();
    hiddenBehaviour = nullptr;
    effects.clear();
    effectsAmount = 0;
    stun = false;
    staminaCharging = false;
    // The copy makes its own sound holder on its first frame.
    audioObjectsHolder.reset();
}

void Creature::Start() { audioObjectsHolder.emplace(transform()); }

void Creature::OnDisable() {
    // Hiding the object ends the recharge routine; the next stamina change starts a new one.
    staminaCharging = false;
}

// Overwrites speed and rotationSpeed with their base values, so improvements must be added after
// it. The team is drawn from the whole int range, which makes two creatures very unlikely to be
// allies by chance.
void Creature::Begin(Controller& controller_) {
    rotationSpeed = rotationSpeed2;
    speed = moveSpeed;
    controller = &controller_;
    team = engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void Creature::Begin(CreatureBuilder& creatureBuilder, std::span<const std::shared_ptr<BuildedUpgrade>> buildedUpgrades) {
    animation = Model().sceneObject().GetComponent<engine::AnimationPlayer>();
    const std::vector<std::shared_ptr<BuildedUpgrade>> all(buildedUpgrades.begin(), buildedUpgrades.end());
    for (auto& ability : abilities)
        if (ability) ability->OnCreateCreature(all);
    SetAnimatedObjects(buildedUpgrades);
    modelScale = creatureBuilder.bodyBuilder->Scale();
}

void Creature::FixedUpdate() {
    // Only the suspended state stops a creature; in GameOver this step still runs.
    if (controller && controller->IsSuspended()) return;
    // Backwards, so that an effect may end and leave the list during the pass.
    for (int i = static_cast<int>(effects.size()) - 1; i >= 0; --i) {
        // One effect's update may remove several, so the index is checked again; the copied
        // pointer keeps the effect alive if it removes itself.
        if (i >= static_cast<int>(effects.size())) continue;
        std::shared_ptr<Effect> effect = effects[static_cast<std::size_t>(i)];
        effect->Update();
    }
    // The rates are per physics step, with no time factor. The heading turns first, so the
    // movement already follows the new one.
    lastRotY = engine::Mathf::MoveTowardsAngle(lastRotY, targetRotY, rotationSpeed * behaviour->RotationSpeed());
    const engine::Vector3 direction = Heading(lastRotY) * front;
    const engine::Vector3 step = direction * (behaviour->MovementSpeed() * speed * speedController);
    if (rigidbody) {
        rigidbody->SetPosition(rigidbody->position() + step);
        rigidbody->SetRotation(Heading(lastRotY));
    } else {
        transform().SetPositionAndRotation(transform().position() + step, Heading(lastRotY));
    }
}

// --- as food ---

engine::Vector3 Creature::Position() const { return transform().position(); }

void Creature::SetPosition(engine::Vector3 value) {
    if (rigidbody) rigidbody->SetPosition(value);
    else transform().SetPosition(value);
}

void Creature::OnEat(IPredator& predator) {
    (void)predator;
    Die();
}

bool Creature::ShouldBeIgnored(Creature& creature) const { return immortal || team == creature.team; }

void Creature::Active() {
    Food::Active();
    for (auto& part : interactiveUpgrades)
        if (part) part->OnActiveCreature();
}

void Creature::Deactive() {
    Food::Deactive();
    for (auto& part : interactiveUpgrades)
        if (part) part->OnDeactiveCreature();
}

// The renderer sits on the model's second child. Without that child or a renderer on it the result
// is null, and SetHealth then skips the remains and the stain.
engine::Renderer* Creature::Renderer() const {
    if (transform().childCount() == 0 || Model().childCount() < 2) return nullptr;
    return Model().GetChild(1).sceneObject().GetComponent<engine::Renderer>();
}

OrbitMovement Creature::AddMoon(engine::Transform& moon) {
    return OrbitMovement(transform(), moon, moonDistance, moonDegreesPerSecond);
}

engine::Transform& Creature::Model() const { return transform().GetChild(0); }

Stage::Cell::CreaturesController& Creature::CreaturesController() const {
    assert(controller && "the creature has not begun in a stage");
    return *controller->creaturesController;
}

// --- health ---

float Creature::MaxHealth(int size) {
    // A size above zero counts double, one below zero single: size 3 gives startHp + 6 *
    // hpPerSize, size -1 gives startHp - hpPerSize.
    const float steps = size >= 0 ? 2.0f * static_cast<float>(size) : static_cast<float>(size);
    return startHp + hpPerSize * steps;
}

// The value is a change, not a new total: -15 on a health of 10 gives -5 and leads to Die. The
// death flag, set by Die, keeps later hits from killing twice, while an immortal creature takes
// neither damage nor healing.
void Creature::SetHealth(float value) {
    if (immortal) return;
    health += value;
    if (health <= 0) {
        if (death) return;
        // An enemy that dies on screen falls apart; off screen it just dies.
        if (IsEnemy()) {
            engine::Renderer* renderer = Renderer();
            if (renderer && renderer->isVisible()) {
                CreateRemains();
                CreateBloodStain();
            }
        }
        Die();
    }
    if (health > maxHealth) health = maxHealth;
}

void Creature::SetHealth(Creature& creature, float value) {
    const float attackerSize = creature.BodySize();
    if (attackerSize < 0) value *= 1 + attackerSize * smallAttackerDamagePerSize;
    SetHealth(value);
}

bool Creature::TrySetHealth(Creature& creature, float value) {
    if (creature.team == team) return false;
    SetHealth(creature, value);
    return true;
}

void Creature::SetInitialHealth() { maxHealth = health = MaxHealth(size); }

void Creature::EnableImmortal() {
    immortal = true;
    CreaturesController().LoseTarget(*this);
}

// --- stamina ---

void Creature::SetStamina(float value) {
    stamina += value;
    if (stamina < maxStamina) {
        // ChargeStamina comes back through here on each frame; the flag keeps that from starting a
        // second routine.
        if (!staminaCharging) StartRoutine("ChargeStamina", ChargeStamina());
    } else {
        stamina = maxStamina;
    }
}

engine::Routine Creature::ChargeStamina() {
    staminaCharging = true;
    co_await engine::EndOfFrame{};
    while (true) {
        // A rate per second, scaled by the frame time below. It is capped by the gap: with 3
        // missing and a chargingStaminaSpeed of 10 it is 3, so the recharge slows down near the
        // top.
        const float amount = std::min(maxStamina - stamina, chargingStaminaSpeed);
        if (amount <= 0) break;
        SetStamina(engine::Time::deltaTime * amount);
        co_await engine::NextFrame{};
    }
    staminaCharging = false;
}

// --- size ---

void Creature::SetSize(int value) {
    // Refills health and drops any temporary foodSize, so a caller that wants to keep the damage
    // has to restore it, as DecreaseSize does.
    size = foodSize = value;
    UpdateBodyScale();
    maxHealth = health = MaxHealth(value);
}

void Creature::DecreaseSize() {
    // Taken before SetSize refills health. At 30 of 40 the fraction is 0.75, and the smaller body
    // keeps three quarters of its own maximum.
    const float fraction = health / maxHealth;
    SetSize(size - 1);
    health = fraction * maxHealth;
}

float Creature::BodyScale() const { return MathUtils::GetSize(BodySize() * scalePerSizeUnit); }

void Creature::UpdateBodyScale() {
    const float s = BodyScale();
    transform().SetLocalScale({s, s, s});
}

void Creature::ChangeFoodSize(int value) {
    foodSize += value;
    CreaturesController().UpdateTarget(*this);
}

void Creature::ResetFoodSize() {
    foodSize = size;
    CreaturesController().UpdateTarget(*this);
}

// --- movement ---

void Creature::TryBeginMove() {
    // The wish to move is kept apart from moving itself, because EndBehaviour reads it to decide
    // whether to go on swimming.
    movementCommand = true;
    if (!moving) BeginMove();
}

void Creature::TryEndMove() {
    movementCommand = false;
    if (moving) EndMove();
}

void Creature::BeginMove() {
    moving = true;
    PlayMoveAnimations();
    behaviour->OnBeginMove();
}

void Creature::EndMove() {
    // First, because leaving a spin plays the move animations, which the idle ones below must
    // replace.
    EndSpinning();
    moving = false;
    PlayIdleAnimations();
    behaviour->OnEndMove();
}

void Creature::Move(engine::Vector3 direction) { behaviour->Move(direction); }

void Creature::BeginSpinning() {
    if (spinning) return;
    // Rotate compares with this threshold, so the angle that ends a spin can differ from the one
    // that begins it.
    spinningTreshold = spinEndTreshold;
    spinning = true;
    PlayIdleAnimations();
    behaviour->OnBeginSpin();
}

void Creature::EndSpinning() {
    if (!spinning) return;
    spinningTreshold = groundedRotationTreshold;
    spinning = false;
    PlayMoveAnimations();
    behaviour->OnEndSpin();
}

void Creature::SetRotationTarget(engine::Vector3 direction) {
    // Atan2 of x and z gives the heading measured from +z. With the front at +x, angleDifference
    // is a quarter turn, so a direction of +x needs a rotation of 0.
    targetRotY = (std::atan2(direction.x, direction.z) - angleDifference) * degreesPerRadian;
}

void Creature::SetRotationTarget(const Food& food) { SetRotationTarget(food.Position() - Position()); }

void Creature::SetRotation(float rotY) {
    lastRotY = rotY;
    if (rigidbody) rigidbody->SetRotation(Heading(rotY));
    else transform().SetRotation(Heading(rotY));
}

bool Creature::Rotate(engine::Vector3 direction) {
    SetRotationTarget(direction);
    // PingPong folds the difference into 0 to 180: 270 degrees counts as 90, the shorter way
    // round.
    const float error = engine::Mathf::PingPong(targetRotY - lastRotY, halfTurn);
    return error <= spinningTreshold;
}

void Creature::SetFront(engine::Vector3 direction) {
    front = direction;
    angleDifference = std::atan2(direction.x, direction.z);
}

engine::Vector3 Creature::GetDirection(float rotY) const { return Heading(rotY) * front; }

void Creature::AddImporvement(Improvement improvement, float levelMultiplier) {
    constexpr float speedFactor = 1.2f, agilityFactor = 2.0f;
    // Multiplies what is there, so it compounds: Speed added twice at a multiplier of 1 gives 1.44
    // times the speed.
    if (improvement == Improvement::Speed) speed *= speedFactor * levelMultiplier;
    else if (improvement == Improvement::Agility) rotationSpeed *= agilityFactor * levelMultiplier;
    improvements |= static_cast<int>(improvement);
}

void Creature::EnableBounciness() {
    if (!bounciness) bounciness = &sceneObject().AddComponent<Bounciness>();
    bounciness->active = true;
}

void Creature::DisableBounciness() {
    if (bounciness) bounciness->active = false;
}

// --- behaviours ---

void Creature::BeginBehaviour(Behaviour& b, bool movementReleted) {
    // A special behaviour without priority is set aside when one with priority comes; in other
    // cases the running one is simply replaced. The default needs no saving, since EndBehaviour
    // returns to it by itself.
    if (behaviour != defaultBehaviour.get() && b.Priority() && !behaviour->Priority()) hiddenBehaviour = behaviour;
    behaviour = &b;
    if (movementReleted) BeginMove();
}

void Creature::EndBehaviour(Behaviour& b) {
    // A behaviour that ends while another is in force may be the one set aside; forgetting it
    // keeps a later EndBehaviour from returning to something finished.
    if (&b != behaviour) {
        hiddenBehaviour = nullptr;
        return;
    }
    if (hiddenBehaviour) {
        behaviour = hiddenBehaviour;
        hiddenBehaviour = nullptr;
        return;
    }
    behaviour = defaultBehaviour.get();
    if (movementCommand) BeginMove();
    else EndMove();
}

// --- abilities ---

void Creature::TryBeginAbility(int id) {
    assert(id >= 0 && id < static_cast<int>(abilities.size()) && "no ability behind that button");
    TryBeginAbility(*abilities[static_cast<std::size_t>(id)]);
}

void Creature::TryBeginAbility(Ability& ability) {
    if (ability.IsInUse()) TryEndAbility(ability);
    else BeginAbility(ability);
}

void Creature::BeginAbility(Ability& ability) {
    if (!stun && ability.Check()) ability.Begin();
}

void Creature::TryEndAbility(Ability& ability) {
    if (ability.IsInUse() && ability.IsCancellable()) EndAbility(ability);
}

void Creature::EndAbility(Ability& ability) { ability.End(); }

void Creature::CancelAbilities() {
    for (auto& ability : abilities)
        if (ability) TryEndAbility(*ability);
}

// --- effects ---

void Creature::AddEffect(std::shared_ptr<Effect> effect) {
    if (stun) return;
    // A stun clears the way before it joins the list, or CancelEffects would remove it as well.
    if (effect->Type() == Effect::Name::Stun) {
        CancelEffects();
        CancelAbilities();
    }
    // Listed before Begin, so that an effect that ends at once inside Begin can be found and
    // removed.
    effects.push_back(effect);
    effectsAmount += 1;
    effect->Begin();
}

bool Creature::TryAddEffect(std::shared_ptr<Effect> effect) {
    for (const auto& running : effects) {
        // An equal effect is restarted instead of stacked, even during a stun, and false tells
        // that nothing was added.
        if (*running == *effect) {
            running->Reset();
            return false;
        }
    }
    if (stun) return false;
    AddEffect(std::move(effect));
    return true;
}

void Creature::RemoveEffect(Effect& effect) {
    auto it = std::find_if(effects.begin(), effects.end(), [&](const auto& e) { return e.get() == &effect; });
    if (it == effects.end()) return;
    effects.erase(it);
    effectsAmount -= 1;
}

void Creature::CancelEffects() {
    // A copy, because an effect's Cancel may remove it from effects during the loop.
    const std::vector<std::shared_ptr<Effect>> cancelled = effects;
    for (const auto& effect : cancelled) effect->Cancel();
    effects.clear();
    effectsAmount = 0;
}

bool Creature::HasEffect(Effect::Name name) const {
    return std::any_of(effects.begin(), effects.end(), [&](const auto& e) { return e->Id() == name; });
}

void Creature::TryEndEffect(Effect::Name name) {
    auto it = std::find_if(effects.begin(), effects.end(), [&](const auto& e) { return e->Id() == name; });
    if (it == effects.end()) return;
    std::shared_ptr<Effect> effect = *it;
    effect->TryEnd();
}

void Creature::ResetState() {
    if (!stun) TryAddEffect(std::make_shared<EffectCleaner>(*this));
}

void Creature::Hunt(Jaw& jaw, Food& food) {
    // A stunned creature refuses the lunge; its front must not turn to the jaw either.
    if (IsHuntig() || stun) return;
    if (jaw.animation) jaw.animation->Play();
    // The jaw's direction becomes the front, so FixedUpdate moves the creature jaw first.
    SetFront(jaw.direction);
    AddEffect(std::make_shared<Stage::Cell::Hunt>(*this, food));
}

void Creature::Suck(Proboscis& proboscis, Creature& creature) {
    if (!IsSucking()) AddEffect(std::make_shared<Stage::Cell::Suck>(proboscis, creature));
}

void Creature::Blind() { TryAddEffect(std::make_shared<Stage::Cell::Blind>(*this)); }

// --- eating ---

bool Creature::IsEatable(Food& food) const { return mouth && mouth->IsEatable(food); }

void Creature::Eat(Food& food) {
    food.OnEat(*this);
    // The meal's size is read after it has been eaten (the player shrinks nothing, meat is gone).
    Feed(food, MaxHealth(food.Size()));
}

void Creature::Feed(Food& food, float takedHealth) {
    (void)food;
    // Eat passes the full health that belongs to the food's size, not what the food had left. The
    // share gained here is capped at maxHealth by SetHealth.
    SetHealth(takedHealth / feedHealthDivisor);
}

void Creature::OnCreateInteractiveUpgrades(const std::shared_ptr<BuildedUpgrade>& upgrade,
                                           const std::vector<engine::Ref<InteractiveUpgrade>>& list) {
    (void)upgrade;
    (void)list;
}

// --- death ---

void Creature::Die() {
    death = true;
    // The holder is empty until Start has run, and a creature can die before that.
    if (audioObjectsHolder) audioObjectsHolder->StopAll();
    ResetState();
}

void Creature::CreateRemains() {
    engine::Vector3 at = Position();
    at.y = 0;
    controller->meatController->CreateMeat(at, size + remainsPerSize);
}

void Creature::CreateBloodStain() {
    engine::SceneObject& object = engine::Instantiate(*controller->stock->blood, Position(), engine::Quaternion::identity);
    BloodStain* stain = object.GetComponent<BloodStain>();
    if (!stain) stain = &object.AddComponent<BloodStain>();
    stain->SetSize(BodyScale());
    stain->Spill();
}

// --- animation ---

void Creature::SetAnimatedObjects(std::span<const std::shared_ptr<BuildedUpgrade>> buildedUpgrades) {
    for (const auto& upgrade : buildedUpgrades) {
        if (upgrade->objects.empty()) continue;
        engine::AnimationPlayer* first = upgrade->FirstObject().first.Animation();
        if (!first) continue;
        // The first object speaks for the whole upgrade. A move clip puts its players in a holder
        // that follows the swimming; with idle alone they join oneTimeAnimations and play on
        // request.
        const bool hasIdle = first->HasClip("idle"), hasMove = first->HasClip("move");
        if (!hasIdle && !hasMove) continue;
        std::vector<engine::Ref<engine::AnimationPlayer>> list;
        upgrade->ForEachObject([&](BuildedUpgrade::Data& data, bool) {
            engine::AnimationPlayer* player = data.Animation();
            if (!player) return;
            if (hasIdle) player->Play("idle");
            if (hasMove) list.emplace_back(player);
            else oneTimeAnimations.emplace_back(player);
        });
        if (hasMove) animatedObjectsHolders.emplace_back(std::move(list), hasIdle);
    }
}

void Creature::PlayMoveAnimations() {
    if (animation) animation->Play();
    for (auto& holder : animatedObjectsHolders) holder.PlayMove();
}

void Creature::PlayIdleAnimations() {
    if (animation) animation->Stop();
    for (auto& holder : animatedObjectsHolders) holder.PlayIdle();
}

void Creature::PlayOneTimeAnimations() {
    for (auto& player : oneTimeAnimations)
        if (player) player->Play();
}

}  // namespace Stage::Cell
