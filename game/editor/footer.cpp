/*
 * Passes the footer's presses to the controller, and does nothing until Begin has supplied one.
 * Save shows its toast before writing, so a failure has to replace it. Refresh reads the history's
 * state, from Begin and then on each update.
 */
#include "game/editor/footer.h"

#include <string>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/ui/button.h"
#include "game/editor/controller.h"
#include "game/ui/toast.h"

namespace CreatureEditor {

void Footer::Begin(Controller& controller_) {
    controller = &controller_;
    Refresh();
}

void Footer::Save() {
    if (!controller) return;
    Toast::Show("Saved");
    try {
        controller->Save();
    } catch (const engine::FileError& error) {
        // The newer toast replaces "Saved" at once: the player is not told the creature is safe.
        engine::Log::Error(std::string("the creature could not be saved: ") + error.what());
        Toast::Show("Could not save the creature");
    }
}

void Footer::Undo() {
    if (controller) controller->Undo();
}

void Footer::Redo() {
    if (controller) controller->Redo();
}

void Footer::Refresh() {
    if (!controller) return;
    // Refresh runs on each update, so the button is set only when its state differs from the
    // history's.
    if (undoButton && undoButton->interactable() != controller->CanUndo()) undoButton->SetInteractable(controller->CanUndo());
    if (redoButton && redoButton->interactable() != controller->CanRedo()) redoButton->SetInteractable(controller->CanRedo());
}

}  // namespace CreatureEditor
