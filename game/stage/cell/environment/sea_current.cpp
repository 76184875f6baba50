/*
 * Plays one life of a reusable current. Begin places it, picks its heading and starts Fading,
 * which counts physics steps, enables the collider only between the two fades and at last returns
 * the current to its controller. Fade sets opacity and arrow speed together, FixedUpdate turns
 * that speed into texture scroll, and OnTriggerStay pushes along the heading chosen in Begin.
 */
#include "game/stage/cell/environment/sea_current.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/stage/cell/creature.h"
#include "game/stage/cell/environment/sea_currents_controller.h"

namespace Stage::Cell {

void SeaCurrent::Awake() {
    // Its own material, so that its fading shows on it alone.
    if (auto* renderer = GetComponentInChildren<engine::Renderer>(true)) {
        material = &renderer->material();
        color = material->color();
    }
}

void SeaCurrent::OnCopied(const engine::CloneMap& clones) {
    (void)clones;
    // The pointer copied from the original is dropped, so that this copy cannot fade the
    // original's material.
    material = nullptr;
}

void SeaCurrent::Begin(Controller& controller, engine::Vector3 position) {
    (void)controller;
    // A reused current was hidden at the end of its last life, so it is shown again before its
    // routine starts.
    sceneObject().SetActive(true);
    transform().SetPosition(position);
    const int angle = engine::Random::Range(0, 360);
    transform().SetRotation(engine::Quaternion::Euler(0, static_cast<float>(angle), 0));
    const float radians = static_cast<float>(angle) * engine::Deg2Rad;
    // This is the x axis turned by the same yaw, which keeps the push in line with the visible
    // patch: 0 degrees gives (1, 0, 0) and 90 degrees gives (0, 0, -1).
    direction = engine::Vector3(std::cos(radians), 0, -std::sin(radians));
    if (material) material->SetMainTextureOffset({0, 0});
    StartRoutine("Fading", Fading());
}

engine::Routine SeaCurrent::Fading() {
    const engine::NextFixedStep step;
    for (int i = 1; i <= fadingTime; ++i) {
        // Alpha runs from 1/60 at the first step to exactly 1 at the sixtieth, so the push starts
        // at full opacity.
        Fade(static_cast<float>(i) / fadingTime);
        co_await step;
    }
    collider->SetEnabled(true);
    for (int i = 0; i < time; ++i) co_await step;
    collider->SetEnabled(false);
    for (int i = 1; i <= fadingTime; ++i) {
        // Mirrors the fade-in: 59/60 at the first step, 0 at the last.
        Fade(1 - static_cast<float>(i) / fadingTime);
        co_await step;
    }
    sceneObject().SetActive(false);
    // Handing back comes last, because a queued current may be begun again.
    if (seaCurrentsController) seaCurrentsController->OnEndSeaCurrent(*this);
}

void SeaCurrent::Fade(float alpha) {
    color.a = alpha;
    arrowSpeed = alpha;
    if (material) material->SetColor(engine::Color(color.r, color.g, color.b, alpha));
}

void SeaCurrent::FixedUpdate() {
    // At full opacity the offset moves by -1/15 a step, one whole texture width in 15 steps; at
    // alpha 0.5 it takes 30.
    arrowPosition += arrowSpeed * -arrowMovementSpeed;
    if (material) material->SetMainTextureOffset({arrowPosition, 0});
}

void SeaCurrent::OnTriggerStay(engine::Collider& other) {
    Creature* creature = nullptr;
    if (!collider || !collider->enabled() || !Food::TryGet(other, creature) || !creature->rigidbody) return;
    // The velocity is replaced, not added to, so pushes do not build up from step to step.
    creature->rigidbody->SetVelocity(direction * pushVelocity);
}

}  // namespace Stage::Cell
