#include "game/stage/cell/level_changer.h"

#include "engine/core/transform.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/player.h"

namespace Stage::Cell {

void LevelChanger::Start(Controller& controller) {
    std::vector<engine::Ref<Creature>> creatures;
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
    for (int i = 0; i < decreasingTime; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(decreasingTime);
        container.SetLocalScale(engine::Vector3::one * (1 + (1 - t) * (startScale - 1)));
        co_await engine::NextFixedStep{};
    }
    for (auto& creature : creatures)
        if (creature) creature->transform().SetParent(nullptr, true);
    controller->player->UpdateBodyScale();
    controller->ResumeAfterVictory();
    engine::Destroy(*creaturesContainer);
}

}  // namespace Stage::Cell
