/*
 * Sends a bubble drifting and pops it when a sharp part enters its trigger. Begin must come first,
 * because Pop reaches the stage and its own deletion through bubblesController.
 */
#include "game/stage/cell/environment/bubble.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/audio_controller.h"
#include "game/stage/cell/clip_id.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/environment/bubbles_controller.h"
#include "game/stage/cell/parts/interactive_upgrade.h"
#include "game/stage/cell/power_ups_controller.h"

namespace Stage::Cell {

Bubble::Drop Bubble::DropFor(float r) {
    // The odds are cumulative and must stay in rising order. A draw of 0.05 gives health, 0.15
    // stamina and 0.35 a bacterium; exactly 0.5 gives nothing, since the comparisons are strict.
    if (r < healthPowerUpOdds) return Drop::HealthPowerUp;
    if (r < staminaPowerUpOdds) return Drop::StaminaPowerUp;
    if (r < bacteriumOdds) return Drop::Bacterium;
    return Drop::Nothing;
}

void Bubble::Begin(BubblesController& controller, engine::Vector3 direction) {
    bubblesController = &controller;
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetVelocity(direction * beginningSpeed);
}

void Bubble::OnTriggerEnter(engine::Collider& other) {
    const InteractiveUpgrade* part = InteractiveUpgrade::TryGet(other);
    if (part && part->Has(UpgradeProperty::Sharp)) Pop();
}

void Bubble::Pop() {
    if (deleted) return;
    // Set before anything is freed, so a second sharp part touching the bubble before its object
    // is gone cannot free another drop.
    deleted = true;
    const engine::Vector3 position = transform().position();
    Controller& stage = *bubblesController->controller;
    // The shared generator draws in [0, 1]; a draw of 1 frees nothing.
    switch (DropFor(engine::Random::value())) {
        case Drop::HealthPowerUp: stage.powerUpsController->CreateHealthPowerUp(position); break;
        case Drop::StaminaPowerUp: stage.powerUpsController->CreateStaminaPowerUp(position); break;
        case Drop::Bacterium: stage.creaturesController->CreateBacteria(position); break;
        case Drop::Nothing: break;
    }
    if (AudioController::main) AudioController::main->PlaySound(ClipId::bubble, position);
    // Comes last, after the drop and the sound have used the position and the stage.
    bubblesController->DeleteObject(*this);
}

// A bubble copied together with its controller has to refer to the copied controller.
void Bubble::OnCopied(const engine::CloneMap& clones) { bubblesController = clones.Remap(bubblesController); }

}  // namespace Stage::Cell
