#pragma once
// UpgradeLevelPicker: the level (0 to 3) of one upgrade, shared by all its objects: plus pays
// 10 DNA points for a level, minus gives 10 back. The stored level changes at once.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class BuildedUpgrade;
class ProgressBar;
namespace engine {
class Button;
}
namespace Stage::Cell {
class UpgradeSave;
}

namespace CreatureEditor {

class Controller;

class UpgradeLevelPicker : public engine::Behaviour {
    ENGINE_COMPONENT(UpgradeLevelPicker)
    static constexpr int maxLevel = 3;

    void Begin(Controller& controller);
    void Begin(const BuildedUpgrade& buildedUpgrade);
    // Pays for a level; the toast "Not enough DNA points" when DNA is short.
    void AddLevel();
    void RemoveLevel();
    // level += difference; minus works above 0, plus below 3; the bar shows level / 3.
    void ChangeLevel(int difference);
    int Level() const;

    engine::Ref<ProgressBar> progressBar;
    engine::Ref<engine::Button> plusButton, minusButton;
    engine::Ref<Controller> controller;
    std::shared_ptr<Stage::Cell::UpgradeSave> upgradeSave;
};

}  // namespace CreatureEditor
