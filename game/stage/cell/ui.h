#pragma once
// Stage::Cell::UI: the stage's user interface: the health and stamina bars, the five ability
// buttons (button i starts the creature's ability i), the pause and editor controls, and the
// window stack with the pause menu, the defeat window and the stage-end window.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/creature/builded_upgrade.h"

class ITouchController;
class WindowsController;

namespace Stage::Cell {

class Control;
class Controller;
class Player;
class StateBar;

class UI : public engine::Behaviour {
    ENGINE_COMPONENT(UI)
public:
    static constexpr int abilityButtonsAmount = 5;

    UI() = default;
    // A copy has no window stack of its own: stacks belong to one scene's canvas.
    UI(const UI& other);
    ~UI() override;

    // --- start ---
    // Gives the first buttons the icons of the creature's abilities in build order, removes the
    // rest, makes the window stack and opens the first stage window found under the canvas.
    void Begin(std::span<const std::shared_ptr<BuildedUpgrade>> buildedUpgrades);
    // The on-screen joystick under the in-game panel, begun for `control`: the control's touch
    // listener in joystick mode.
    ITouchController* CreateJoystick(Control& control);

    // --- windows ---
    void OpenMenu();
    void CloseMenu();
    void OpenDefeatWindow();
    void OpenStageEndWindow();

    // --- bound to controls ---
    void ActiveAbility(int id);
    void SuspendGame();
    void LoadCreatureEditor();

    // --- bars ---
    void UpdateHealthBar(float value);
    void UpdateStaminaBar(float value);

    Stage::Cell::Player* Player() const;

public:
    // --- set in the scene ---
    engine::Ref<Stage::Cell::Controller> controller;
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<StateBar> healthBar, staminaBar;
    // In screen order; dropped by Begin.
    std::vector<engine::Ref<engine::SceneObject>> abilityButtons;
    engine::Ref<engine::SceneObject> gameWindow;
    engine::Ref<engine::SceneObject> joystick;
    engine::Ref<engine::SceneObject> defeatWindow, menuWindow, stageEndWindow;

    // --- made by Begin ---
    std::unique_ptr<WindowsController> windowsController;

protected:
    void OnDestroy() override;
};

}  // namespace Stage::Cell
