/*
 * Gathers the creatures taking part under one temporary container, scales that container down over
 * a run of physics steps, then lets them go and applies the new size classes. Start collects the
 * creatures and builds the container; Run, a routine on the controller, does the rest over time.
 * The sizes change only once the creatures have left the container, and the stage resumes after
 * that.
 */
#include "game/stage/cell/level_changer.h"

#include "engine/core/transform.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/creatures_controller.h"
#include "game/stage/cell/enemy.h"
#include "game/stage/cell/player.h"

namespace Stage::Cell {

void LevelChanger::Start(Controller& controller) {
    std::vector<engine::Ref<Creature>> creatures;
    for (auto& enemy : controller.creaturesController->enemies)
        if (enemy && enemy->size != CreaturesController::bacteriaSize) creatures.emplace_back(enemy.get());
    creatures.emplace_back(controller.player.get());
    engine::SceneObject& container = engine::SceneObject::Create("CreaturesContainer");
    container.transform().SetPosition(controller.player->transform().position());
    controller.StartRoutine(Run(&controller, std::move(creatures), &container));
}

engine::Routine LevelChanger::Run(engine::Ref<Controller> controller, std::vector<engine::Ref<Creature>> creatures,
                                  engine::Ref<engine::SceneObject> creaturesContainer) {
    engine::Transform& container = creaturesContainer->transform();
    container.SetLocalScale(engine::Vector3::one * startScale);
    for (auto& creature : creatures)
        if (creature) creature->transform().SetParent(&container, true);
    engine::NextFixedStep wait;
    // Step 0 gives scale 1.5, step 30 gives 1.25 and step 59 about 1.008, so the shrinking ends
    // just short of 1.
    for (int i = 0; i < decreasingTime; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(decreasingTime);
        container.SetLocalScale(engine::Vector3::one * (1 + (1 - t) * (startScale - 1)));
        co_await wait;
    }
    // The references are tested again because a creature may have gone during the waits. Detaching
    // must come before the container is destroyed below.
    for (auto& creature : creatures)
        if (creature) creature->transform().SetParent(nullptr, true);
    DecreaseSizes(*controller);
    controller->player->UpdateBodyScale();
    controller->ResumeAfterVictory();
    engine::Destroy(*creaturesContainer);
}

void LevelChanger::DecreaseSizes(Controller& controller) {
    CreaturesController& population = *controller.creaturesController;
    // Going from the last index down, a removal does not shift the entries still to be visited.
    // The bounds test below covers a list that has lost more than one entry.
    for (int i = static_cast<int>(population.enemies.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(population.enemies.size())) continue;
        Enemy* enemy = population.enemies[static_cast<std::size_t>(i)].get();
        if (!enemy || enemy->size == CreaturesController::bacteriaSize) continue;
        if (enemy->size == CreaturesController::smallestCreature) {
            population.RemoveCreature(*enemy);
            continue;
        }
        enemy->ResetState();
        enemy->DecreaseSize();
    }
}

}  // namespace Stage::Cell
