/*
 * Opens the editor's first window and tells which phase is showing. Begin settles on a popup
 * blocker, builds the window stack with it, then opens creature building when the save has
 * upgrades, or else creates the body window. OpenCreatureBuilderUI does nothing until Begin has
 * made the stack.
 */
#include "game/editor/ui.h"

#include "game/creature/creature_save.h"
#include "game/editor/body_builder_ui.h"
#include "game/editor/controller.h"
#include "game/editor/creature_builder_ui.h"
#include "game/ui/blocker_controller.h"
#include "game/ui/blocker_window.h"
#include "game/ui/windows_controller.h"

namespace CreatureEditor {

UI::UI(const UI& other)
    : engine::Behaviour(other),
      canvas(other.canvas),
      creatureBuilderUI(other.creatureBuilderUI),
      bodyBuilderObject(other.bodyBuilderObject),
      blockerLayer(other.blockerLayer) {}

// The header only forward-declares the two controllers held by unique_ptr, so construction and
// destruction are defined here, where their types are complete.
UI::UI() = default;
UI::~UI() = default;

void UI::Begin(Controller& controller) {
    BlockerController* blocker = BlockerController::main;
    if (!blocker && blockerLayer)
        if (auto* window = blockerLayer->GetComponent<BlockerWindow>()) {
            blockerController = std::make_unique<BlockerController>(*window);
            blocker = blockerController.get();
        }
    windowsController = std::make_unique<WindowsController>(&controller, *canvas, blocker);
    if (controller.CreatureSave().HasUpgrades()) {
        OpenCreatureBuilderUI();
        return;
    }
    if (bodyBuilderObject) bodyBuilderUI = windowsController->Create<BodyBuilderUI>(*bodyBuilderObject);

}

void UI::OpenCreatureBuilderUI() {
    if (windowsController && creatureBuilderUI) windowsController->Open(*creatureBuilderUI);
}

bool UI::IsCreatureBuilding() const { return creatureBuilderUI && creatureBuilderUI->IsOpen(); }

}  // namespace CreatureEditor
