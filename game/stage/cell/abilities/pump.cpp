#include "game/stage/cell/abilities/pump.h"

#include "game/creature/builded_upgrade.h"
#include "game/stage/cell/creature.h"
#include "game/stage/cell/enemy.h"

namespace Stage::Cell {

namespace {
float Inflation(int progress) { return Pump::scale + static_cast<float>(progress) / Pump::transformationDuration; }
}  // namespace

void Pump::Initialize(const InitializationData& data) {
    Ability::Initialize(data);
    SetCosts(data, 15, costPerSecond);
    objectsHolder = AnimatedObjectsHolder(*data.buildedUpgrade);
}

void Pump::OnCreateCreature(const std::vector<std::shared_ptr<BuildedUpgrade>>& buildedUpgrades) {
    model = &creature->Model();
    upgradesData.clear();
    for (const auto& upgrade : buildedUpgrades)
        upgrade->ForEachObject([this](BuildedUpgrade::Data& data, bool) {
            upgradesData.push_back(UpgradeData{data.transform, data.transform->localScale()});
        });
}

void Pump::AssignToEnemyEvent(Enemy& enemy) {
    enemy.AddEventOnRunAway(StartByEnemyAction());
}

engine::Routine Pump::Useage() {
    objectsHolder.PlayAnimation("active");
    creature->ChangeFoodSize(foodSizeGain);
    progress = 1;
    while (progress <= transformationDuration) {
        SetScale(Inflation(progress));
        co_await wait;
        ++progress;
    }
    while (true) {
        if (!PayStep()) co_return;
        co_await wait;
    }
}

void Pump::OnEnd() {
    // One deflation at a time, even when the pump is begun and released again within a step.
    creature->StopRoutine(deflateRoutine);
    creature->StartRoutine(deflateRoutine, Deflate());
}

engine::Routine Pump::Deflate() {
    while (true) {
        // Begun again: the new inflation takes over from here and the food size stays raised.
        if (inUse) co_return;
        --progress;
        if (progress < 0) {
            creature->ResetFoodSize();
            co_return;
        }
        SetScale(Inflation(progress));
        co_await wait;
    }
}

void Pump::OnDisable() {
    if (!creature || progress <= 0) return;
    progress = 0;
    SetScale(scale);
    // Out of play it is nobody's target, so the population need not judge it again.
    creature->foodSize = creature->size;
}

void Pump::SetScale(float s) {
    const float k = creature->modelScale * s;
    if (model) model->SetLocalScale({k, k, k});
    // The parts hang under the model: dividing out the inflation keeps their size as built.
    for (UpgradeData& data : upgradesData)
        if (data.transform) data.transform->SetLocalScale(data.scale * (1 / s));
}

}  // namespace Stage::Cell
