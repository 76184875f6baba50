/*
 * Links the stage's buttons, bars and windows with the controller and the player. Begin has to run
 * before a window is opened or closed, because it makes the window stack those calls use. Bars
 * take fractions that the player has already divided by the maximum, and button presses are
 * forwarded to the controller or its player.
 */
#include "game/stage/cell/ui.h"

#include <cassert>

#include "engine/ui/image.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/player.h"
#include "game/stage/cell/state_bar.h"
#include "game/stage/cell/virtual_joystick.h"
#include "game/stage/cell/window.h"
#include "game/ui/blocker_controller.h"
#include "game/ui/windows_controller.h"

namespace Stage::Cell {

namespace {

// The picture of an ability button: the image on its child named "Icon".
engine::Image* ButtonIcon(engine::SceneObject& button) {
    // Searches direct children only, and the first one named "Icon" decides, even if it has no
    // image.
    for (engine::Transform* child : button.transform().children())
        if (child->sceneObject().name == "Icon") return child->sceneObject().GetComponent<engine::Image>();
    return nullptr;
}

}  // namespace

UI::UI(const UI& other) : engine::Behaviour(other) {}
// Defined here, where WindowsController is a complete type, because the unique_ptr needs that to
// delete it.
UI::~UI() = default;

void UI::OnDestroy() {
    // There is no stack to dispose of if Begin never ran.
    if (windowsController) windowsController->Dispose();
    windowsController.reset();
}

void UI::Begin(std::span<const std::shared_ptr<BuildedUpgrade>> buildedUpgrades) {
    std::size_t next = 0;
    for (const std::shared_ptr<BuildedUpgrade>& upgrade : buildedUpgrades) {
        // Other upgrades do not advance the counter, so the icons stay without gaps: for body
        // part, ability, body part, ability, they go to buttons 0 and 1.
        if (upgrade->schema->improvement != Improvement::Ability) continue;
        if (next >= abilityButtons.size()) break;  // the stage has buttons for five abilities
        if (abilityButtons[next])
            if (engine::Image* icon = ButtonIcon(*abilityButtons[next])) icon->texture = upgrade->schema->abilityIcon;
        ++next;
    }
    // With five buttons and three abilities, buttons 3 and 4 are destroyed.
    for (std::size_t i = next; i < abilityButtons.size(); ++i)
        if (abilityButtons[i]) engine::Destroy(*abilityButtons[i]);
    // Drops the references to kept and destroyed buttons alike, so the icons can be handed out
    // just once.
    abilityButtons.clear();

    windowsController = std::make_unique<WindowsController>(controller.get(), canvas->transform(), BlockerController::main, true);
    // The first stage window under the canvas is the bottom of the stack.
    if (auto* first = canvas->GetComponentInChildren<Stage::Cell::Window>()) windowsController->Open(*first);
}

ITouchController* UI::CreateJoystick(Control& control) {
    engine::SceneObject& copy = engine::Instantiate(*joystick, &gameWindow->transform(), false);
    auto* virtualJoystick = copy.GetComponent<VirtualJoystick>();
    assert(virtualJoystick && "the joystick template lacks its VirtualJoystick");
    // Binds the control and hides the copy until a touch brings it up.
    virtualJoystick->Begin(control);
    return virtualJoystick;
}

void UI::OpenMenu() { windowsController->Create(*menuWindow); }
void UI::CloseMenu() { windowsController->CloseLastOne(); }
void UI::OpenDefeatWindow() { windowsController->Create(*defeatWindow); }
void UI::OpenStageEndWindow() { windowsController->Create(*stageEndWindow); }

void UI::ActiveAbility(int id) { controller->player->TryBeginAbility(id); }
void UI::SuspendGame() { controller->Suspend(); }
void UI::LoadCreatureEditor() { controller->LoadCreatureEditor(); }

void UI::UpdateHealthBar(float value) { healthBar->SetValue(value); }
void UI::UpdateStaminaBar(float value) { staminaBar->SetValue(value); }

Stage::Cell::Player* UI::Player() const { return controller->player.get(); }

}  // namespace Stage::Cell
