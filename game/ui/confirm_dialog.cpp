/*
 * Asks a question and runs one of two actions on the answer. The shorter Show overloads fill in an
 * empty cancel action and the stock template, and lead to the one that creates the window and
 * stores the actions. Confirm and Cancel both go through Answer.
 */
#include "game/ui/confirm_dialog.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/app/global_ui_stock.h"
#include "game/ui/windows_controller.h"

engine::SceneObject* ConfirmDialog::StockTemplate() {
    return GlobalUIStock::main ? GlobalUIStock::main->confirmDialog.get() : nullptr;
}

ConfirmDialog* ConfirmDialog::Show(WindowsController& windowsController, std::string title, Action onConfirm) {
    return Show(windowsController, std::move(title), std::move(onConfirm), nullptr);
}

ConfirmDialog* ConfirmDialog::Show(WindowsController& windowsController, std::string title, Action onConfirm,
                                   Action onCancel) {
    engine::SceneObject* stock = StockTemplate();
    assert(stock && "the confirmation dialog's stock template is set when the app's stock is made");
    if (!stock) {
        // The title is still intact here, as it is moved only in the call below.
        engine::Log::Error("no confirmation dialog template to ask: " + title);
        return nullptr;
    }
    return Show(windowsController, *stock, std::move(title), std::move(onConfirm), std::move(onCancel));
}

ConfirmDialog* ConfirmDialog::Show(WindowsController& windowsController, const engine::SceneObject& dialogTemplate,
                                   std::string title, Action onConfirm, Action onCancel) {
    auto* dialog = windowsController.Create<ConfirmDialog>(dialogTemplate);
    assert(dialog && "the template carries a ConfirmDialog");
    // Without a dialog neither action is stored or run, so callers must expect null.
    if (!dialog) return nullptr;
    dialog->onConfirm = std::move(onConfirm);
    dialog->onCancel = std::move(onCancel);
    if (dialog->title) dialog->title->text = std::move(title);
    return dialog;
}

void ConfirmDialog::Confirm() { Answer(std::move(onConfirm)); }

void ConfirmDialog::Cancel() { Answer(std::move(onCancel)); }

void ConfirmDialog::Answer(Action action) {
    // The dialog is off the stack before the action runs, so that an action which asks again
    // (showing this same dialog) or opens a window finds the screen the question was asked on.
    onConfirm = nullptr;
    // The chosen action already lives in the parameter; clearing both members leaves nothing for a
    // second answer to run.
    onCancel = nullptr;
    Quit();
    // Only the parameter is used after Quit, so the action does not depend on the dialog's
    // members.
    if (action) action();
}
