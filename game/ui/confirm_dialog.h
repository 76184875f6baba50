#pragma once
// ConfirmDialog: a question with a confirm and a cancel button. Either answer closes the
// dialog, then confirming runs onConfirm and cancelling runs onCancel when there is one.
//
// The dialog's window is made from the app's stock template of the confirmation dialog
// (GlobalUIStock.main.confirmDialog).

#include <functional>
#include <string>

#include "game/ui/dialog.h"

namespace engine {
class SceneObject;
}

class ConfirmDialog : public Dialog {
    ENGINE_COMPONENT(ConfirmDialog)
    using Action = std::function<void()>;

    static ConfirmDialog* Show(WindowsController& windowsController, std::string title, Action onConfirm);
    static ConfirmDialog* Show(WindowsController& windowsController, std::string title, Action onConfirm,
                               Action onCancel);
    // The same from a given template.
    static ConfirmDialog* Show(WindowsController& windowsController, const engine::SceneObject& dialogTemplate,
                               std::string title, Action onConfirm, Action onCancel);

    void Confirm();
    void Cancel();

    // --- the stock template ---
    static engine::SceneObject* StockTemplate();

public:
    Action onConfirm, onCancel;

private:
    // Closes the dialog, then runs the answer's action.
    void Answer(Action action);
};
