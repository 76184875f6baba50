#pragma once
// Pump: the creature inflates. Over 15 physics steps its body swells to twice its size while its
// body parts keep theirs, and it counts as food two sizes bigger; then it holds, paying every
// step. Released, it deflates one step at a time and counts as its own size again once it is
// back to normal. An enemy inflates when it runs away.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "game/stage/cell/abilities/ability.h"

namespace Stage::Cell {

class Pump : public Ability {
    ENGINE_COMPONENT(Pump)
public:
    static constexpr float costPerSecond = 15;
    static constexpr float scale = 1;
    // Inflation steps from normal to full size.
    static constexpr int transformationDuration = 15;
    static constexpr float transformationDurationSeconds = 0.5f;
    // How much bigger an inflated creature counts as food.
    static constexpr int foodSizeGain = 2;

    // A placed body part and its local scale as built.
    struct UpgradeData {
        engine::Ref<engine::Transform> transform;
        engine::Vector3 scale;
    };

    // Costs (start 15, surplus 20), and the pump's own objects.
    void Initialize(const InitializationData& data) override;
    // The model and every placed body part of the creature, with their built scales.
    void OnCreateCreature(const std::vector<std::shared_ptr<BuildedUpgrade>>& buildedUpgrades) override;
    void AssignToEnemyEvent(Enemy& enemy) override;
    // Inflates without paying, then holds paying every step.
    engine::Routine Useage() override;
    // Starts the deflation, which outlives the ability's own routines.
    void OnEnd() override;

    // The body at `s` times its built size; the body parts keep their size.
    void SetScale(float s);

    engine::NextFixedStep wait;
    std::vector<UpgradeData> upgradesData;
    engine::Ref<engine::Transform> model;
    AnimatedObjectsHolder objectsHolder;
    // Inflation steps done: 0 at normal size, 16 once held at full size, -1 once deflated.
    int progress = 0;

protected:
    // Hiding the creature (the player's death) ends the deflation with its other routines: the
    // body is put back to its built size at once, so that it comes back as it was built.
    void OnDisable() override;

private:
    static constexpr const char* deflateRoutine = "PumpDeflate";
    engine::Routine Deflate();
};

}  // namespace Stage::Cell
