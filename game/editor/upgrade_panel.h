#pragma once
// UpgradePanel: the popup that sizes one placed object (and its twin) with a slider from -3 to
// 3; the one with a level picker also sets the upgrade's level. The new size is stored when the
// panel closes.

#include <memory>
#include <optional>

#include "engine/core/ref.h"
#include "game/creature/upgrade_object_data.h"
#include "game/editor/window.h"

class BuildedUpgrade;
namespace engine {
class Slider;
}

namespace CreatureEditor {

class UpgradeLevelPicker;

class UpgradePanel : public Window {
    ENGINE_COMPONENT(UpgradePanel)
    static constexpr int minSize = -3, maxSize = 3;

    Attribute Attributes() const override { return Attribute::Popup; }
    void Begin(Controller& controller);
    void Begin(std::shared_ptr<BuildedUpgrade> buildedUpgrade, const UpgradeObjectData& upgradeObjectData);
    // The size level of the object and its twin; both are rescaled at once.
    void SetUpgradeSize(float value);
    void OnClose() override;

    engine::Ref<Controller> controller;
    engine::Ref<engine::Slider> upgradeSize;
    engine::Ref<UpgradeLevelPicker> upgradeLevelPicker;
    std::shared_ptr<BuildedUpgrade> buildedUpgrade;
    std::optional<UpgradeObjectData> upgradeObjectData;
    float bodyScale = 1;
};

}  // namespace CreatureEditor
