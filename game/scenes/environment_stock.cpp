/*
 * Builds the cell stage's environment templates by copying the content library's objects and
 * adding the game's behaviours to the copies. The copies hang under one inactive holder, which is
 * returned, while the stage stock and the power-ups' controller get pointers into it. Behaviours
 * that need a part of their object, such as an animation or a collider, are given it here, right
 * after the copy is made.
 */
#include "game/scenes/environment_stock.h"

#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "game/stage/cell/bounciness.h"
#include "game/stage/cell/environment/bubble.h"
#include "game/stage/cell/environment/health_power_up_object.h"
#include "game/stage/cell/environment/ice.h"
#include "game/stage/cell/environment/kraken.h"
#include "game/stage/cell/environment/puffer.h"
#include "game/stage/cell/environment/sea_current.h"
#include "game/stage/cell/environment/sea_weed.h"
#include "game/stage/cell/environment/stamina_power_up_object.h"
#include "game/stage/cell/power_ups_controller.h"
#include "game/stage/cell/stock.h"

namespace Scenes::CellStage {

using engine::SceneObject;
using namespace Stage::Cell;

namespace {

// Copies a template by name under the holder and gives the copy that same name, so that it does
// not depend on how Instantiate names its result.
SceneObject& Copy(const content::Stock& content, std::string_view name, SceneObject& holder) {
    SceneObject& copy = engine::Instantiate(content.Template(name), &holder.transform());
    copy.name = std::string(name);
    return copy;
}

SceneObject& Kraken(const content::Stock& content, SceneObject& holder) {
    SceneObject& kraken = Copy(content, "kraken", holder);
    auto& krakenHolder = kraken.AddComponent<Kraken::Holder>();
    krakenHolder.animation = kraken.GetComponent<engine::AnimationPlayer>();
    auto& tentacles = kraken.AddComponent<Kraken::TentaclesController>();
    tentacles.holder = &krakenHolder;
    krakenHolder.tentaclesController = &tentacles;
    // Each capsule is entered in the controller's list and also gets a Tentacle that points back
    // at the controller, so both directions are set in one pass. The argument true takes in
    // inactive children too.
    for (auto* capsule : kraken.GetComponentsInChildren<engine::CapsuleCollider>(true)) {
        tentacles.colliders.emplace_back(capsule);
        capsule->sceneObject().AddComponent<Kraken::Tentacle>().controller = &tentacles;
    }
    // The jaw is found by its path, so renaming Model or Jaw in the template ends in the error
    // below and not in a null pointer.
    engine::Transform* jaw = kraken.transform().Find("Model/Jaw");
    if (!jaw) throw content::UnknownAssetError("the kraken template has no Model/Jaw");
    jaw->sceneObject().AddComponent<Kraken::Jaw>().holder = &krakenHolder;
    return kraken;
}

}  // namespace

SceneObject& FillEnvironmentStock(Stock& stock, PowerUpsController& powerUps, const content::Stock& content) {
    SceneObject& holder = SceneObject::Create("Environment Templates");
    holder.SetActive(false);

    SceneObject& bubble = Copy(content, "bubble", holder);
    bubble.AddComponent<Bubble>();
    stock.bubble = &bubble;

    SceneObject& ice = Copy(content, "ice", holder);
    // The shell is the content's own template, not a copy under the holder.
    ice.AddComponent<Ice>().model = &content.Template("iceShell");
    stock.ice = &ice;

    SceneObject& puffer = Copy(content, "puffer", holder);
    auto& puff = puffer.AddComponent<Puffer>();
    puff.animation = puffer.GetComponent<engine::AnimationPlayer>();
    puff.bounciness = &puffer.AddComponent<Bounciness>();
    stock.puffer = &puffer;

    // Emptied first, so that filling the same stock again does not leave the old seaweeds in the
    // list.
    stock.seaWeeds.clear();
    for (SceneObject* original : content.seaWeeds()) {
        SceneObject& weed = engine::Instantiate(*original, &holder.transform());
        weed.name = original->name;
        weed.AddComponent<SeaWeed>();
        stock.seaWeeds.emplace_back(&weed);
    }

    stock.kraken = &Kraken(content, holder);

    SceneObject& current = Copy(content, "seaCurrent", holder);
    current.AddComponent<SeaCurrent>().collider = current.GetComponent<engine::BoxCollider>();
    stock.seaCurrent = &current;

    SceneObject& health = Copy(content, "healthPowerUp", holder);
    health.AddComponent<HealthPowerUpObject>();
    powerUps.healthPowerUp.template_ = &health;
    SceneObject& stamina = Copy(content, "staminaPowerUp", holder);
    stamina.AddComponent<StaminaPowerUpObject>();
    powerUps.staminaPowerUp.template_ = &stamina;
    return holder;
}

}  // namespace Scenes::CellStage
