#pragma once
// MainMenu::Showcase: built-in creatures beside the main window's buttons, gently swaying to
// show their shape. They are built from the menu's stage stock the first time the main window
// shows, and hide while another window covers it.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/menu/creature_builder_behaviour.h"

namespace Stage::Cell {
class StageStock;
}

namespace MainMenu {

class Showcase : public engine::Behaviour {
    ENGINE_COMPONENT(Showcase)
public:
    static constexpr float swayDegrees = 28;
    static constexpr float swaySeconds = 7;

    // Shows (building them the first time) or hides the creatures.
    void Show(bool value);

    // --- set in the scene ---
    engine::Ref<Stage::Cell::StageStock> stageStock;
    // One built-in creature id for each placement (a child of this object's).
    std::vector<std::string> creatures;
    std::vector<engine::Ref<engine::Transform>> placements;

protected:
    void Update() override;

private:
    void Build();

    struct Shown {
        engine::Ref<engine::Transform> model;
        engine::Quaternion display;  // the builder's display rotation
    };
    CreatureBuilderBehaviour behaviour_;
    std::vector<Shown> models_;
    bool built_ = false;
};

}  // namespace MainMenu
